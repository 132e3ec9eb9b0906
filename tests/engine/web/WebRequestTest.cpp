/*
 * Runs WebRequest and WebForm against a small local HTTP server owned by the fixture, with the
 * engine runtime stepped by hand. A request makes progress only while the runtime is stepped, so
 * the tests send it, step until isDone() and then read the result, response code, text and error.
 * The parameterised test covers success, timeout, HTTP error and refused connection; the others
 * cover form encoding, waiting from a coroutine, aborting, and ending the runtime during a
 * transfer. The runtime has to go before the server, and the fixture's destructor sees to that.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/web/WebForm.hpp"
#include "engine/web/WebRequest.hpp"
#include "tests/support/EngineFixture.hpp"
#include "tests/support/TestHttpServer.hpp"

namespace {

using engine::WebRequest;
using engine::WebRequestResult;

using tarmac::test::ClosedPort;
using tarmac::test::TestServer;

class WebRequestTest : public tarmac::test::EngineTest {
 protected:
  // The runtime ends first, closing its kept-alive connections, so the server stops at once.
  ~WebRequestTest() override { runtime.reset(); }

  // Passes on what StepUntil reports, so callers wrap it in ASSERT_TRUE; reading a result after a
  // failed wait would only show the in-progress state.
  bool StepUntilDone(const WebRequest& request) {
    return StepUntil([&] { return request.isDone(); });
  }

  // Declared in the derived fixture, so it is destroyed after the destructor body has reset the
  // runtime.
  TestServer server;
};

struct GetCase {
  const char* name;
  const char* path;  // nullptr: a closed port
  int timeoutSeconds;
  WebRequestResult result;
  // 0 where no HTTP answer came back, as in the timeout and refused rows.
  long responseCode;
  const char* text;
  const char* error;
};
void PrintTo(const GetCase& row, std::ostream* out) { *out << row.name; }


class WebRequestGetTest : public WebRequestTest, public ::testing::WithParamInterface<GetCase> {};

TEST_P(WebRequestGetTest, EndsWithTheResultOfTheTransfer) {
  const GetCase& c = GetParam();
  // Made for each row but used only where path is null; it stays in scope until the transfer has
  // ended.
  ClosedPort closed;
  auto request =
      WebRequest::Get(c.path ? server.Url(c.path) : "http://127.0.0.1:" + std::to_string(closed.port()) + "/");
  request.set_timeout(c.timeoutSeconds);
  request.SendWebRequest();
  // Sending only starts the transfer: without a step in between, even the refused connection must
  // still read as in progress.
  EXPECT_FALSE(request.isDone());
  EXPECT_EQ(request.result(), WebRequestResult::InProgress);

  ASSERT_TRUE(StepUntilDone(request));
  EXPECT_EQ(request.result(), c.result);
  EXPECT_EQ(request.responseCode(), c.responseCode);
  EXPECT_EQ(request.downloadHandler().text, c.text);
  EXPECT_EQ(request.error(), c.error);
}

INSTANTIATE_TEST_SUITE_P(
    WebRequest, WebRequestGetTest,
    ::testing::Values(GetCase{"Succeeds", "/hello", 5, WebRequestResult::Success, 200, "hello", ""},
                      GetCase{"TimesOut", "/slow", 1, WebRequestResult::ConnectionError, 0, "", "Request timeout"},
                      GetCase{"HttpError", "/missing", 5, WebRequestResult::ProtocolError, 404, "no such page",
                              "HTTP/1.1 404 Not Found"},
                      GetCase{"Refused", nullptr, 5, WebRequestResult::ConnectionError, 0, "",
                              "Cannot connect to destination host"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(WebRequestTest, PostedFormFieldsArriveInOrder) {
  engine::WebForm form;
  // The ampersand, equals sign, percent and plus would each be misread by a form parser if sent
  // raw, and the accented letters take two bytes each in UTF-8.
  form.AddField("entry.1", "Make it better & faster = 100%+ ünïcode");
  // An empty value must still arrive as a field of its own.
  form.AddField("entry.2", "");
  form.AddField("entry.3", R"({"id":"p1","level":3})");
  auto request = WebRequest::Post(server.Url("/form"), form);
  request.SendWebRequest();
  ASSERT_TRUE(StepUntilDone(request));

  EXPECT_EQ(request.result(), WebRequestResult::Success);
  EXPECT_EQ(request.downloadHandler().text, "thanks");
  EXPECT_EQ(server.contentType(), "application/x-www-form-urlencoded");
  // This comparison of the raw body is what pins the order of the fields; the sorted comparison
  // below checks only names and values.
  EXPECT_EQ(server.body(), form.Encode());
  auto fields = server.fields();
  std::sort(fields.begin(), fields.end());  // the server hands them over sorted by name
  EXPECT_EQ(fields, form.fields());
}

// Space becomes a plus, and a literal plus becomes %2B so the two stay apart. Other characters are
// escaped byte by byte: é is C3 A9 in UTF-8, hence %C3%A9. Letters, digits and the four signs * -
// . _ pass unchanged, while the tilde does not.
TEST(WebForm, EncodingEscapesEverythingButTheSafeCharacters) {
  engine::WebForm form;
  form.AddField("a b", "x&y=z+1/~é");
  form.AddField("safe", "AZaz09*-._");
  EXPECT_EQ(form.Encode(), "a+b=x%26y%3Dz%2B1%2F%7E%C3%A9&safe=AZaz09*-._");
}

// Posts from a routine, the way the game's components wait for a request.
class Poster : public engine::MonoBehaviour {
 public:
  // The url is taken by value so that the coroutine frame owns it; events is only a pointer, so
  // the vector must outlive the routine.
  engine::Routine Post(std::string url, std::vector<std::string>* events) {
    engine::WebForm form;
    form.AddField("entry.1", "text");
    auto request = WebRequest::Post(std::move(url), form);
    events->push_back("sent");
    co_await request.SendWebRequest();
    events->push_back(request.result() == WebRequestResult::Success ? "Form upload complete!" : request.error());
  }
};

TEST_F(WebRequestTest, ARoutineWaitsForTheRequest) {
  std::vector<std::string> events;
  auto* poster = engine::GameObject::Create("Poster")->AddComponent<Poster>();
  poster->StartCoroutine(poster->Post(server.Url("/form"), &events));
  // StartCoroutine runs the routine at once up to its first co_await, so "sent" is there before
  // any step.
  EXPECT_EQ(events, std::vector<std::string>{"sent"});

  ASSERT_TRUE(StepUntil([&] { return events.size() == 2; }));
  EXPECT_EQ(events, (std::vector<std::string>{"sent", "Form upload complete!"}));
}

TEST_F(WebRequestTest, AbortEndsTheRequestAtOnce) {
  auto request = WebRequest::Get(server.Url("/slow"));
  request.SendWebRequest();
  Step();
  request.Abort();
  EXPECT_TRUE(request.isDone());
  EXPECT_EQ(request.result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(request.error(), "Request aborted");
  // Further steps give a late outcome of the transfer the chance to overwrite the abort error,
  // which must not happen.
  Step(3);
  EXPECT_EQ(request.error(), "Request aborted");
}

TEST_F(WebRequestTest, EndingTheRuntimeWithARequestInFlightIsClean) {
  auto request = WebRequest::Get(server.Url("/slow"));
  request.SendWebRequest();
  Step();
  // Ends the runtime ahead of the fixture's destructor, whose own reset then finds it already
  // empty. The request object outlives the runtime and must still be readable, staying not done.
  runtime.reset();
  EXPECT_FALSE(request.isDone());
}

}  // namespace
