#pragma once

#include "base/serialization/serializable.h"

#include <memory>

// Lets a developer read objects whose files are encrypted.
namespace Kovalt::Reporter {

// Replaces what had that title. An action in the debug panel writes the report to the console.
void Add(const std::string& title, std::weak_ptr<const ISerializable> subject);
// The subject's present text. Empty when there is no such subject, or no longer.
std::string GetReport(const std::string& title);

} // namespace Kovalt::Reporter
