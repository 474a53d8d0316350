#pragma once

namespace Kovalt::inline Engine {

// Owns a file or a socket of the system, given as the result of the call that opened it.
class Descriptor {
public:
    explicit Descriptor(int number) : number(number) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    bool IsOpen() const { return number >= 0; }
    int Number() const { return number; }

private:
    int number;
};

} // namespace Kovalt::inline Engine
