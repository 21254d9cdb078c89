// Everything the game takes from outside, handed to the windows when they are built.
#pragma once

namespace platform {

class Clock;
class Environment;
class FileSystem;
class Random;

struct Services {
    Random& random;
    Clock& clock;
    FileSystem& files;
    Environment& environment;
};

} // namespace platform
