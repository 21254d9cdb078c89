// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the game takes from outside, handed to the windows when they are built.
#pragma once

namespace record {
class RecordStore;
}

namespace platform {

class Clock;
class Environment;
class FileSystem;
class HallOfFameWindow;
class InputBox;
class Random;
class SettingsStore;

struct Services {
    Random& random;
    Clock& clock;
    FileSystem& files;
    Environment& environment;
    SettingsStore& settings;
    record::RecordStore& record;
    InputBox& inputBox;
    HallOfFameWindow& hallOfFame;
};

} // namespace platform
