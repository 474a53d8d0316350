#pragma once

#include <algorithm>
#include <vector>

namespace Kovalt::inline Utilities {

// The last few things that were visited, with a position that can step back and forth among them.
// Where there is no entry, T() stands for it.
template <class T>
class History {
public:
    explicit History(int size) : size(std::max(size, 2)) {}

    T Current() const { return index < 0 ? T() : memory[index]; }

    // Forgets what lay ahead of the position, unless `element` is the current entry.
    void Next(T element) {
        if (index >= 0 && memory[index] == element)
            return;
        memory.erase(memory.begin() + (index + 1), memory.end());
        memory.push_back(std::move(element));
        if (std::ssize(memory) > size)
            memory.erase(memory.begin());
        index = static_cast<int>(memory.size()) - 1;
    }

    T Back() { return index > 0 ? memory[--index] : T(); }
    T Forward() { return index + 1 < std::ssize(memory) ? memory[++index] : T(); }

private:
    std::vector<T> memory;
    int index = -1;
    int size;
};

} // namespace Kovalt::inline Utilities
