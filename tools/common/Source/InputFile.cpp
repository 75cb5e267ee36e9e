/*
 * Keeps one process-wide hook in a function-local static; setInputCheckedHook replaces it, and
 * inputChecked runs it only when it is set.
 */
#include "InputFile.h"

namespace zelk::host
{
namespace
{
std::function<void()>& inputCheckedHook()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

void setInputCheckedHook (std::function<void()> hook) { inputCheckedHook() = std::move (hook); }

void inputChecked()
{
    if (const auto& hook = inputCheckedHook())
        hook();
}
} // namespace zelk::host
