/*
 * Reads the configuration file, lays the endpoint's answer over its values when one is named, and
 * hands one result to the caller's callback. Fetch settles the cases that need no request through
 * a zero-delay entry in the caller's DueAnswers; otherwise AwaitAnswer carries the file's values
 * along until the request is done. That queue is held by reference, so it must outlive the wait.
 */
#include "sdk/RemoteConfigSource.hpp"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/device/Application.hpp"
#include "engine/web/WebRequest.hpp"

namespace sdk {

namespace {

using Json = nlohmann::json;

// Adds the members of a JSON object as text values; false when `values` is no object.
bool TakeValues(const Json& values, std::map<std::string, ConfigValue>& into) {
  // Checked before anything is added, so a rejected value leaves the map untouched.
  if (!values.is_object()) return false;
  // The number 60 is kept as "60", and a JSON string without its quotes, which dump() would add.
  for (const auto& [key, value] : values.items())
    into[key] = ConfigValue(value.is_string() ? value.get<std::string>() : value.dump());
  return true;
}

RemoteFetchResult Failed(std::string why) { return {false, {}, std::move(why)}; }

// A request kept alive while the answer is awaited (a request itself cannot be moved).
struct HeldRequest {
  explicit HeldRequest(std::string url) : request(engine::WebRequest::Get(std::move(url))) {}
  engine::WebRequest request;
};

// Polls the request at every frame start until it is done.
void AwaitAnswer(DueAnswers& answers, std::shared_ptr<HeldRequest> held, RemoteFetchResult fromFile,
                 std::function<void(RemoteFetchResult)> done) {
  if (!held->request.isDone()) {
    // Shared ownership lets the copyable callback carry the request from frame to frame.
    answers.Schedule(0.0f, [&answers, held, fromFile = std::move(fromFile), done = std::move(done)]() mutable {
      AwaitAnswer(answers, std::move(held), std::move(fromFile), std::move(done));
    });
    return;
  }
  const engine::WebRequest* request = &held->request;
  if (request->result() != engine::WebRequestResult::Success)
    return done(Failed(request->url() + ": " + request->error()));
  const Json answer = Json::parse(request->downloadHandler().text, nullptr, false);
  if (!TakeValues(answer, fromFile.values)) return done(Failed(request->url() + ": the answer is no JSON object"));
  done(std::move(fromFile));
}

}  // namespace

std::string RemoteConfigSource::Path() {
  return (std::filesystem::path(engine::Application::persistentDataPath()) / kFileName).string();
}

void RemoteConfigSource::Fetch(DueAnswers& answers, int requestTimeoutSeconds,
                               std::function<void(RemoteFetchResult)> done) {
  RemoteFetchResult result{true, {}, {}};
  std::ifstream in(Path(), std::ios::binary);
  if (!in) return answers.Schedule(0.0f, [done, result] { done(result); });

  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, malformed text gives a discarded value, for which is_object() is false.
  const Json file = Json::parse(text.str(), nullptr, false);
  // Both members are optional, but one of the wrong kind rejects the whole file. The contains()
  // tests must come first: reading a missing key of a const object is undefined in nlohmann::json.
  const bool shaped = file.is_object() && (!file.contains("values") || TakeValues(file["values"], result.values)) &&
                      (!file.contains("endpoint") || file["endpoint"].is_string());
  if (!shaped) {
    const RemoteFetchResult damaged = Failed(Path() + " is not a remote configuration");
    return answers.Schedule(0.0f, [done, damaged] { done(damaged); });
  }
  if (!file.contains("endpoint")) return answers.Schedule(0.0f, [done, result] { done(result); });

  auto held = std::make_shared<HeldRequest>(file["endpoint"].get<std::string>());
  held->request.set_timeout(requestTimeoutSeconds);
  held->request.SendWebRequest();
  AwaitAnswer(answers, std::move(held), std::move(result), std::move(done));
}

}  // namespace sdk
