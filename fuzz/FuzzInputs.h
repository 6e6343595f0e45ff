#pragma once

// One input of a fuzz target, fed through the game's own reader exactly as it meets outside data.
// Each swallows the errors the reader is documented to report (a bad file is an error message, not
// a fault); a crash, a sanitizer report or any other exception is a finding. The fuzz targets in
// this folder call them, and the tests run every kept finding (fuzz/findings/<target>/) through
// them again.

#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {
class Engine;
class KeyValueStore;
}  // namespace engine

namespace fuzz {

// What the inputs are read in: an engine of its own with the game's object kinds, progress kept in
// memory, and a scratch folder for the readers that take a file. One must live while inputs are read.
class Workbench {
public:
    Workbench();
    ~Workbench();
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    struct Parts;

private:
    std::unique_ptr<Parts> parts_;
};

void LevelFile(std::string_view text);      // a level file, then what the game computes from a good one
void BikeConfig(std::string_view text);     // data/bikes.json
void Configuration(std::string_view text);  // data/QmConfig/configs.json, then every query of its keys
void Settings(std::string_view text);       // the services settings file
void LoginAnswer(std::string_view text);    // the analytics server's answer to the login
void NativeMessage(std::string_view text);  // the native component's rewarded-video answer
// A replay file as it is, then with its checksum made right so that the rest of it is read too.
void ReplayFile(std::string_view bytes);

}  // namespace fuzz
