/*
 * Builds the class and library texts that SaveGraphReader compares whole with the stored ones, so
 * a single changed character makes the read fail.
 */
#include "data/SaveLayout.hpp"

std::string_view SaveLibraryText(SaveLibrary library) {
  switch (library) {
    case SaveLibrary::Game: return "Tarmac, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    case SaveLibrary::Base: return "Base, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  }
  // Reached only by a number outside the enumeration.
  return {};
}

std::string SaveListClassName(const SaveClass& element) {
  std::string name = "System.Collections.Generic.List`1[[";
  name += element.name;
  name += ", ";
  name += SaveLibraryText(element.library);
  name += "]]";
  return name;
}

std::string SaveArrayClassName(const SaveClass& element) {
  std::string name(element.name);
  name += "[]";
  return name;
}
