/*
 * Splits authored keys into times, eases and pointers to the value nodes; the Keyframes
 * constructor then reads the values in its own type. The pointers lead into the given data, which
 * must outlive the result.
 */
#include "engine/animation/keyframes.h"

namespace Kovalt::inline Engine {

float ReadKeyTime(const DataNode& time) {
    const float seconds = time.Float();
    if (seconds < 0)
        time.Fail("A time cannot be negative");
    return seconds;
}

std::vector<Keyframe<const DataNode*>> ReadKeyNodes(const DataNode& keys) {
    if (!keys.IsMap())
        return {{0, &keys}};

    // Looked up before the loop, because it may stand after keys that need it.
    const DataNode* const commonEase = keys.Find("ease");
    const KeyEase defaultEase = commonEase ? ReadKeyEase(*commonEase) : EasingFunctions::Linear;

    std::vector<Keyframe<const DataNode*>> read;
    for (const auto& [label, value] : keys.Entries()) {
        if (&value == commonEase)
            continue;
        const std::string& text = label.Text();
        // `0.5 OutQuad` gives the time `0.5` and, below, the ease `OutQuad`. Without a space the
        // whole label is the time and no ease is found.
        const float time = ReadKeyTime(label.WithText(text.substr(0, text.find(' '))));
        // Equal times are allowed and make a jump: from that time on, SpanAt starts from the later
        // key.
        if (!read.empty() && time < read.back().time)
            label.Fail("Keys must be in the order of time");

        const std::size_t easeStart = text.find_first_not_of(' ', text.find(' '));
        const bool hasEase = easeStart != text.npos;
        read.push_back(
            {time, &value,
             hasEase ? ReadKeyEase(label.WithText(text.substr(easeStart))) : defaultEase});
    }
    if (read.empty())
        keys.Fail("Expected at least one key");
    return read;
}

} // namespace Kovalt::inline Engine
