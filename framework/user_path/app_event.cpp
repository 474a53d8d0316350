/*
 * Ties events of the application to a path: Initialize subscribes to the chosen ones, each raising
 * calls Start, and Logic pushes the output and ends.
 */
#include "framework/user_path/app_event.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/extensions_other.h"
#include "framework/app/app.h"

namespace Kovalt::Core {

void UserPath::AppEvent::Initialize() {
    // Drops earlier subscriptions, so that a second Initialize does not make one event start the
    // chain twice.
    watches.clear();
    const auto watch = [this](Event flag, Kovalt::Event<>& event) {
        // The events are bit flags: a value of 5 is FirstLaunch and Focus, which gives two
        // subscriptions.
        if (OverlapFlag(events, flag))
            watches.push_back(event.Subscribe([this] { Start(); }));
    };
    watch(Event::FirstLaunch, App::OnFirstLaunch());
    watch(Event::Launch, App::OnLaunch());
    watch(Event::Focus, App::OnFocus());
    watch(Event::Unfocus, App::OnUnfocus());
}

void UserPath::AppEvent::Serialize(Writer& writer) const {
    UserPathSource::Serialize(writer);
    writer.Write("events", events);
}

void UserPath::AppEvent::Deserialize(const Reader& reader) {
    UserPathSource::Deserialize(reader);
    reader.Read("events", events);
}

Routine UserPath::AppEvent::Logic() {
    Push(outputPort);
    co_return;
}

} // namespace Kovalt::Core
