/*
 * Checks how web service requests turn into text and back, and how their parameters, cancelling
 * and server error codes behave, without a server or a running game. Requests are built with a
 * fixed time, so the text they give can be compared character by character. Reading fills an
 * existing request, and a refused text must leave that request as it was. The remaining tests call
 * the version, common parameter, cancel and error code functions directly and look at the state
 * they leave.
 */
#include "state/webrequests/WebServiceRequest.h"

#include <gtest/gtest.h>

#include "foundation/json/Json.h"
#include "state/webrequests/ProcessRequests.h"
#include "state/webrequests/WebServiceError.h"

namespace {

using Halvorn::MiniJSON::Json;
using Halvorn::MiniJSON::JsonArray;
using Halvorn::MiniJSON::JsonObject;
using Halvorn::MiniJSON::JsonValue;

// Written as milliseconds since 1970 in UTC, this is 1798280130125; the last three digits are the
// 125 ms given here, so a loss of milliseconds would show.
const engine::DateTime kNow{2026, 12, 26, 10, 15, 30, 125, engine::DateTimeKind::Utc};

TEST(WebServiceRequestTest, ItsOwnTextHoldsItsParametersFunctionAndServiceAndReadsBack) {
    ProcessRetryableRequest request("game", "Harvest", kNow, nullptr);
    request.SetIsRetry(true);
    request.SetReason("connectivity");
    // The exact text also fixes the key order: the time and method from the constructor come
    // first, then the retry flag and reason in the order they were set.
    EXPECT_EQ(
        request.ToString(),
        "{\"parameters\":{\"now\":1798280130125,\"method\":\"Harvest\",\"retry\":true,"
        "\"reason\":\"connectivity\"},\"function\":\"ProcessRetryableRequest\",\"webservice\":\"game\"}");

    ProcessRetryableRequest back;
    ASSERT_TRUE(back.FromString(request.ToString()));
    EXPECT_EQ(back.ToString(), request.ToString());
    EXPECT_EQ(back.method(), "Harvest");
    EXPECT_EQ(back.now(), 1798280130125);
    // The pending flag is not part of the text, so a request read back starts with it false and it
    // has to be set again by hand.
    EXPECT_FALSE(back.isPendingRequest());
    back.SetIsPendingRequest(true);
    EXPECT_TRUE(back.isPendingRequest());
}

TEST(WebServiceRequestTest, TextsThatAreNotARequestLeaveItUnchanged) {
    // The service key must be present, but its value may be null: leaving out "webservice" is
    // refused, while "webservice":null reads. The last text breaks off inside the parameters.
    struct {
        const char* text;
        bool reads;
    } cases[] = {
        {"{\"parameters\":{},\"function\":\"f\",\"webservice\":\"w\"}", true},
        // Names that are not strings read as none.
        {"{\"parameters\":{\"a\":1},\"function\":5,\"webservice\":null}", true},
        {"", false},
        {"not json", false},
        {"[1,2]", false},
        {"{\"parameters\":{},\"function\":\"f\"}", false},
        {"{\"function\":\"f\",\"webservice\":\"w\"}", false},
        // A request without a body cannot be sent.
        {"{\"parameters\":null,\"function\":\"f\",\"webservice\":\"w\"}", false},
        {"{\"parameters\":[1],\"function\":\"f\",\"webservice\":\"w\"}", false},
        {"{\"parameters\":{\"a\":", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ProcessRetryableRequest request("game", "Harvest", kNow, nullptr);
        // Taken before reading, so that a refused text which had already replaced some of the
        // fields would show as a difference.
        const std::string before = request.ToString();
        EXPECT_EQ(request.FromString(c.text), c.reads);
        if (!c.reads) {
            EXPECT_EQ(request.ToString(), before);
        }
    }
    ProcessRetryableRequest request;
    ASSERT_TRUE(request.FromString("{\"parameters\":{\"a\":1},\"function\":5,\"webservice\":null}"));
    // The number 5 and the null both end as an empty optional, not as the text "5" or "null",
    // while the parameters beside them are still read.
    EXPECT_EQ(request.endpointName, std::nullopt);
    EXPECT_EQ(request.webServiceName, std::nullopt);
    EXPECT_EQ(request.GetParameter("a")->AsInteger(), 1);
}

TEST(WebServiceRequestTest, TheBalanceVersionMajorKeepsTheFirstTwoParts) {
    struct {
        const char* version;
        const char* major;
    } cases[] = {{"1.4.2", "1.4"}, {"1.4", "1.4"}, {"7", "7"}, {"0.1.0.9", "0.1"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(WebServiceRequest::GetBalanceVersionMajor(c.version), c.major);
    }
}

TEST(WebServiceRequestTest, CommonParametersKeepAFullBalanceVersionAlreadySet) {
    ProcessRetryableRequest request("game", "Harvest", kNow, nullptr);
    request.AddCommonParameters(42, nullptr);
    // The full version is the major version, a colon and the number passed in: with a major
    // version of 1.4 it would be "1.4:42".
    EXPECT_EQ(request.GetParameter(WebServiceRequest::BALANCE_VERSION_FULL)->AsString(),
              WebServiceRequest::GetBalanceVersionMajor() + ":42");
    EXPECT_FALSE(request.HasParameter(WebServiceRequest::EXPERIMENT_SEGMENTS));

    JsonArray none;
    request.SetParameter(WebServiceRequest::BALANCE_VERSION_FULL, JsonValue("9.9:1"));
    // The number 43 must not replace "9.9:1", because a full version that is already set wins. An
    // empty segment list is left out just like the null one above.
    request.AddCommonParameters(43, &none);
    EXPECT_EQ(request.GetParameter(WebServiceRequest::BALANCE_VERSION_FULL)->AsString(), "9.9:1");
    EXPECT_FALSE(request.HasParameter(WebServiceRequest::EXPERIMENT_SEGMENTS));

    JsonObject segment;
    segment.Set("bucket", JsonValue("B"));
    JsonArray segments{JsonValue(segment)};
    request.AddCommonParameters(43, &segments);
    EXPECT_EQ(Json::Serialize(*request.GetParameter(WebServiceRequest::EXPERIMENT_SEGMENTS)),
              "[{\"bucket\":\"B\"}]");
}

TEST(WebServiceRequestTest, CancelDropsTheCallbackOnceAndRefusesWhenNotCancelable) {
    class Fixed : public ProcessNonretryableRequest {
      public:
        using ProcessNonretryableRequest::ProcessNonretryableRequest;
        bool isCancelable() const override { return false; }
    };
    // The callback here only has to exist: the test checks whether it is still held and never
    // needs it to run.
    ProcessNonretryableRequest request("game", "Look", kNow, [](WebServiceRequest&) { return true; });
    EXPECT_TRUE(request.Cancel());
    EXPECT_TRUE(request.isCanceled);
    EXPECT_FALSE(request.callback);
    // Cancelling again still reports success, so a caller need not check first whether the request
    // was already canceled.
    EXPECT_TRUE(request.Cancel());

    Fixed fixed("game", "Look", kNow, [](WebServiceRequest&) { return true; });
    // A refused cancel changes nothing: the flag stays false and the callback stays held.
    // RemoveCallback does not ask isCancelable, so it drops the callback even here.
    EXPECT_FALSE(fixed.Cancel());
    EXPECT_FALSE(fixed.isCanceled);
    EXPECT_TRUE(fixed.callback);
    fixed.RemoveCallback();
    EXPECT_FALSE(fixed.callback);
}

// Names match by exact case, so "requestidbehind" is Unknown, as is a connection failure's text.
// The number 13 is checked too, so adding or moving a code before LoadingUidInvalid fails here.
TEST(WebServiceRequestTest, ErrorTextsNameTheServersCodes) {
    EXPECT_EQ(WebServiceErrorOf("RequestIdBehind"), WebServiceError::RequestIdBehind);
    EXPECT_EQ(WebServiceErrorOf("LoadingUidInvalid"), WebServiceError::LoadingUidInvalid);
    EXPECT_EQ(static_cast<int>(WebServiceError::LoadingUidInvalid), 13);
    EXPECT_EQ(WebServiceErrorOf("requestidbehind"), WebServiceError::Unknown);
    EXPECT_EQ(WebServiceErrorOf("Cannot connect to destination host"), WebServiceError::Unknown);
}

}  // namespace
