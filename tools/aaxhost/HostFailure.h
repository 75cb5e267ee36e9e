#pragma once

#include <stdexcept>

namespace aaxhost
{
// A failure of the module or of an instance, with a one-line reason.
class HostFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
} // namespace aaxhost
