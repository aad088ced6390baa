#include <gtest/gtest.h>

#include "engine/http/HttpClient.h"

namespace engine {
namespace {

TEST(HttpClient, OnlyHttpsOrLoopbackHttpIsFetched) {
    struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://content.example.org/1.4/57/2/catalog.json", true},
        {"HTTPS://content.example.org/a", true},
        {"http://127.0.0.1:8080/a", true},
        {"http://127.12.0.3/a", true},
        {"http://localhost/a", true},
        {"http://[::1]:9000/a", true},
        {"http://content.example.org/a", false},
        {"http://127.0.0.1.example.org/a", false},
        {"http://128.0.0.1/a", false},
        {"http://127.0.0.256/a", false},
        {"http://user@127.0.0.1/a", false},
        {"https://user:secret@content.example.org/a", false},
        {"ftp://127.0.0.1/a", false},
        {"file:///etc/passwd", false},
        {"https:///a", false},
        {"https://content.example.org/a b", false},
        {"/just/a/path", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(HttpClient::CheckUrl(c.url).empty(), c.allowed) << HttpClient::CheckUrl(c.url);
    }
}

TEST(HttpClient, ARefusedAddressIsNeverContacted) {
    HttpRequest request;
    request.url = "http://content.example.org/catalog.json";
    const HttpResponse response = HttpClient::Get(request);
    EXPECT_FALSE(response.Ok());
    EXPECT_TRUE(response.networkError);
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.error, "plain http is accepted only for loopback addresses");
}

TEST(HttpClient, AClosedLoopbackPortIsANetworkError) {
    HttpRequest request;
    request.url = "http://127.0.0.1:1/catalog.json";
    request.timeoutSeconds = 5;
    const HttpResponse response = HttpClient::Get(request);
    EXPECT_TRUE(response.networkError);
    EXPECT_FALSE(response.error.empty());
}

}  // namespace
}  // namespace engine
