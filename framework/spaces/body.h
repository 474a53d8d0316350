#pragma once

#include "engine/reflection/type.h"

namespace Kovalt::inline Spaces {

// Something that is shown by a body, which is emitted from the template that it names.
class IBody {
public:
    virtual ~IBody() = default;

    // The class of the component on the root of such a body.
    virtual const Type& BodyType() const = 0;
    virtual const std::string& BodyName() const = 0;
    virtual void SetBodyName(std::string name) = 0;
};

} // namespace Kovalt::inline Spaces
