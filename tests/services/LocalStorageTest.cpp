#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "services/storage/QMLocalStorage.h"
#include "tests/support/ScratchFolder.h"

using services::QMLocalStorage;

namespace {

// Each launch is a new engine over the same store file, as the game's are.
class LocalStorageTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine_.reset();
        store.reset();
    }
    void Launch() {
        engine_.reset();
        store.reset();
        store = engine::KeyValueStore::Open(file);
        engine_ = std::make_unique<engine::Engine>();
        engine_->SetStore(store.get());
    }

    support::ScratchFolder scratch;
    const std::filesystem::path file = scratch / "progress.db";
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(LocalStorageTest, TheServiceKeysSurviveARestart) {
    Launch();
    EXPECT_EQ(QMLocalStorage::getIntItem(QMLocalStorage::ST_KEY_PRIVACY_PANEL, -1), -1) << "fresh install";
    EXPECT_EQ(QMLocalStorage::getIntItem(QMLocalStorage::ST_KEY_UID, -1), -1);
    EXPECT_EQ(QMLocalStorage::getStringItem(QMLocalStorage::ST_KEY_UUID, ""), "");

    QMLocalStorage::setIntItem(QMLocalStorage::ST_KEY_UID, 48213);
    QMLocalStorage::setStringItem(QMLocalStorage::ST_KEY_UUID, "0f8fad5bd9cb469fa16570867728950e");
    QMLocalStorage::setIntItem(QMLocalStorage::ST_KEY_PRIVACY_PANEL, 1);
    QMLocalStorage::setFloatItem("st_key_volume", 0.25f);

    Launch();
    EXPECT_EQ(QMLocalStorage::getIntItem("st_key_uid", -1), 48213);
    EXPECT_EQ(QMLocalStorage::getStringItem("st_key_uuid", ""), "0f8fad5bd9cb469fa16570867728950e");
    EXPECT_EQ(QMLocalStorage::getIntItem("st_key_privacy_panel", -1), 1);
    EXPECT_EQ(QMLocalStorage::getFloatItem("st_key_volume", 0), 0.25f);
    EXPECT_EQ(QMLocalStorage::getIntItem("st_key_uuid", -1), -1) << "a text key read as int gives the default";
}

}  // namespace
