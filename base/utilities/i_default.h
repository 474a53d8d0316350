#pragma once

namespace Kovalt::inline Utilities {

// A data item that can be marked as the default member of its list.
class IDefault {
public:
    virtual ~IDefault() = default;

    virtual bool IsDefault() const = 0;
    virtual void SetDefault(bool isDefault) = 0;
};

} // namespace Kovalt::inline Utilities
