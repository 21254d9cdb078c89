// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the game takes from outside, handed to the windows when they are built.
#pragma once

namespace platform {

class Clock;
class Environment;
class FileSystem;
class HallOfFameWindow;
class InputBox;
class Random;
class Storage;

struct Services {
    Random& random;
    Clock& clock;
    FileSystem& files;
    Environment& environment;
    Storage& storage;
    InputBox& inputBox;
    HallOfFameWindow& hallOfFame;
};

} // namespace platform
