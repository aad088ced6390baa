#pragma once

#include <string>
#include <vector>

#include "content/ContentRegistration.h"
#include "foundation/assets/content/ContentCheck.h"
#include "foundation/assets/testing/TempBundle.h"

namespace content_testing {

// A bundle of a few balance-data records and their linker, for what the content check says of
// them. It has no texts, so what the check says of missing texts is left out.
class CheckedBundle {
  public:
    CheckedBundle() { RegisterGameClasses(); }

    // A record of a class at an address, with the fields of `body` after its id (",\"a\":1").
    void Add(int id, const std::string& address, const std::string& typeName, const std::string& body) {
        bundle_.AddAsset(address, "{\"_t\":\"" + typeName + "\",\"id\":" + std::to_string(id) + body + "}");
        links_ += std::string(links_.empty() ? "" : ",") + "{\"Id\":" + std::to_string(id) + ",\"Path\":\"" +
                  address + "\",\"typeName\":\"" + typeName + "\"}";
    }

    // "address: message" of each problem the content check finds, with the linker and catalog written.
    std::vector<std::string> Problems() {
        bundle_.AddAsset(
            "BalanceData/DescriptionLinker",
            "{\"_t\":\"Halvorn.Descriptions.AssetDescriptionLinker\",\"links\":[" + links_ + "]}");
        bundle_.WriteCatalog();
        std::vector<std::string> problems;
        for (const auto& problem : Halvorn::AssetManagement::Content::ContentCheck::Run(bundle_.root()))
            if (problem.address.rfind("BalanceData/Localization/", 0) != 0)
                problems.push_back(problem.address + ": " + problem.message);
        return problems;
    }

  private:
    Halvorn::AssetManagement::testing::TempBundle bundle_;
    std::string links_;
};

}  // namespace content_testing
