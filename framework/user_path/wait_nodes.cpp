/*
 * Two chain steps whose Logic coroutine holds back the push to the next node: one waits for a
 * time, the other for a page.
 */
#include "framework/user_path/wait_nodes.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/pages/page.h"
#include "framework/routines/waits.h"

namespace Kovalt::Core {

void WaitNode::Serialize(Writer& writer) const {
    UserPathFilter::Serialize(writer);
    writer.Write("seconds", seconds);
}

void WaitNode::Deserialize(const Reader& reader) {
    UserPathFilter::Deserialize(reader);
    reader.Read("seconds", seconds);
}

Routine WaitNode::Logic() {
    // A pulled duration wins even when it is 0; `seconds` counts only if the pull gives no float.
    co_yield Wait(Pull<float>(durationPort).value_or(seconds));
}

} // namespace Kovalt::Core

namespace Kovalt::inline UI {

void WaitPageNode::Serialize(Writer& writer) const {
    UserPathFilter::Serialize(writer);
    writer.Write("pages", pageNames);
}

void WaitPageNode::Deserialize(const Reader& reader) {
    UserPathFilter::Deserialize(reader);
    pageNames = reader.ReadCollection<std::string>("pages").ToList();
}

Routine WaitPageNode::Logic() {
    {
        bool wasShown = false;
        // The lambda writes to wasShown by reference, so the watch is declared after it and is
        // destroyed first. With no page names the count stays 0 and the wait goes on.
        const Subscription watch = Page::OnShow().Subscribe(
            [&](const Page& page) { wasShown |= std::ranges::count(pageNames, page.ID()) > 0; });
        while (!wasShown)
            co_yield NextStep;
    }
    co_yield Page::WaitAnimation();
}

} // namespace Kovalt::inline UI
