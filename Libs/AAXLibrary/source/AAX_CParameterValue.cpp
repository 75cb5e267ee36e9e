/*
 * Holds one parameter's identifier and a value of fixed type T, and answers a typed getter only
 * when the asked type is T; only float is instantiated here. The identifier is kept in a fixed
 * buffer that is zeroed, then filled with as much of the text as fits, and an identifier that is
 * too long is reported to the host. Clone copies the whole object, buffer included.
 */
#include "AAX_CParameterValue.h"

#include "AAX_CParameterChecks.h"

#include <cstring>
#include <type_traits>

template <typename T>
AAX_CParameterValue<T>::AAX_CParameterValue (AAX_CParamID identifier, T value) : mValue (value)
{
    SetIdentifier (identifier);
}

template <typename T>
void AAX_CParameterValue<T>::SetIdentifier (AAX_CParamID identifier)
{
    // A null identifier counts as length 0 and leaves the buffer all zero, an empty identifier.
    const auto len = static_cast<std::int32_t> (identifier != nullptr ? std::strlen (identifier) : 0);
    // Only reported, not fatal: the text is still stored, cut short below.
    AAX_PARAMETER_CHECK (len < eParemeterDefaultMaxIdentifierSize, kIdentifierLength);

    // Too long an identifier keeps its first 31 characters.
    const auto kept = len < eParemeterDefaultMaxIdentifierSize ? len : eParemeterDefaultMaxIdentifierSize - 1;
    // Zeroing the whole buffer first is what terminates the copied text, since memcpy writes no
    // terminator.
    std::memset (mIdentifier, 0, sizeof (mIdentifier));
    if (kept > 0)
        std::memcpy (mIdentifier, identifier, static_cast<std::size_t> (kept));
}

template <typename T>
AAX_CParameterValue<T>* AAX_CParameterValue<T>::Clone() const
{
    return new AAX_CParameterValue (*this);
}

namespace
{
// Answers only when the parameter's value kind is the one asked for.
template <typename Asked, typename T>
bool getValueAs (T value, Asked* out)
{
    // Chosen at compile time: with T float only GetValueAsFloat can succeed, and the bool, int32
    // and double getters return false without writing.
    if constexpr (std::is_same<Asked, T>::value)
    {
        // A null out pointer fails even when the type matches.
        if (out == nullptr)
            return false;

        *out = value;
        return true;
    }
    else
    {
        (void) value;
        (void) out;
        return false;
    }
}
} // namespace

template <typename T>
bool AAX_CParameterValue<T>::GetValueAsBool (bool* value) const
{
    return getValueAs (mValue, value);
}

template <typename T>
bool AAX_CParameterValue<T>::GetValueAsInt32 (std::int32_t* value) const
{
    return getValueAs (mValue, value);
}

template <typename T>
bool AAX_CParameterValue<T>::GetValueAsFloat (float* value) const
{
    return getValueAs (mValue, value);
}

template <typename T>
bool AAX_CParameterValue<T>::GetValueAsDouble (double* value) const
{
    return getValueAs (mValue, value);
}

template <typename T>
bool AAX_CParameterValue<T>::GetValueAsString (AAX_IString*) const
{
    // No string form is offered: always false, the argument untouched.
    return false;
}

template class AAX_CParameterValue<float>;
