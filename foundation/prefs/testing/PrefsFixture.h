#pragma once

#include <gtest/gtest.h>

#include "engine/io/DataFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/data/testing/TaskTesting.h"

namespace PrefsTesting {

// A test whose preference store lives in a fresh temporary data folder.
class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::DataFolder::SetPath(folder.Path());
        engine::PlayerPrefs::Reload();
    }
    void TearDown() override {
        engine::DataFolder::SetPath({});
        engine::PlayerPrefs::Reload();
    }
    engine::PreferenceStore& store() { return engine::PlayerPrefs::Store(); }

    DataTesting::TemporaryFolder folder;
};

}  // namespace PrefsTesting
