// Everything the game takes from outside, handed to the windows when they are built.
#pragma once

namespace platform {

class Clock;
class Environment;
class FileSystem;
class HallOfFameWindow;
class InputBox;
class Random;
class RecordStore;
class SettingsStore;

struct Services {
    Random& random;
    Clock& clock;
    FileSystem& files;
    Environment& environment;
    SettingsStore& settings;
    RecordStore& record;
    InputBox& inputBox;
    HallOfFameWindow& hallOfFame;
};

} // namespace platform
