#include "engine/storage/FolderLock.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/EngineFixture.hpp"

namespace {

using engine::FolderLock;

// Two locks in one process conflict as two processes do: the lock belongs to the open file.
TEST(FolderLock, OneHolderAtATimeNamedInTheRefusal) {
  tarmac::test::TempDir folder;
  std::string error;
  {
    auto first = FolderLock::Acquire(folder.path(), error);
    ASSERT_TRUE(first) << error;
    EXPECT_FALSE(FolderLock::Acquire(folder.path(), error));
    EXPECT_EQ(error, "it is in use by another game (process " + std::to_string(::getpid()) + ")");
    FolderLock moved = std::move(*first);
    first.reset();  // the moved-from lock releases nothing
    EXPECT_FALSE(FolderLock::Acquire(folder.path(), error));
  }
  EXPECT_TRUE(FolderLock::Acquire(folder.path(), error)) << error;
}

TEST(FolderLock, AFolderThatDoesNotExistCannotBeLocked) {
  tarmac::test::TempDir folder;
  std::string error;
  EXPECT_FALSE(FolderLock::Acquire(folder.path() / "missing", error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

}  // namespace
