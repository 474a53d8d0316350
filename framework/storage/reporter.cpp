#include "framework/storage/reporter.h"

#include "engine/core/console.h"
#include "engine/core/global.h"
#include "framework/debug/debug_panel.h"
#include "framework/storage/data_file.h"

#include <map>

namespace Kovalt::Reporter {
namespace {

struct Subjects {
    std::map<std::string, std::weak_ptr<const ISerializable>> byTitle;
};

} // namespace

void Add(const std::string& title, std::weak_ptr<const ISerializable> subject) {
    Global<Subjects>().byTitle[title] = std::move(subject);
    DebugPanel::Log(title, "Reports", [title] { Console::Log(GetReport(title)); });
}

std::string GetReport(const std::string& title) {
    const auto& subjects = Global<Subjects>().byTitle;
    const auto found = subjects.find(title);
    const auto subject = found == subjects.end() ? nullptr : found->second.lock();
    return subject ? DataFile::TextOf(*subject) : "";
}

} // namespace Kovalt::Reporter
