/*
 * Turns UTF-8 XML text into a juce::XmlElement tree through expat, and gives null for anything
 * outside a narrow form. parseText first screens the raw bytes, then runs a fresh TreeBuilder. The
 * builder's static expat callbacks reach it through the user-data pointer and build the tree
 * bottom-up as elements close. A document type declaration is always refused. In elements-only
 * mode, a non-UTF-8 declaration, comments, processing instructions, CDATA and non-blank text are
 * refused too. canHold tells whether every character of a string is one XML can hold.
 */
#include "SafeXml.h"

#include <expat.h>

#include <cstring>
#include <utility>
#include <vector>

namespace SafeXml
{
namespace
{
// Builds the element tree from expat's events. Children are collected per
// open element and prepended in reverse when it closes, because appending to
// juce::XmlElement's singly linked list walks the whole list each time.
class TreeBuilder
{
public:
    explicit TreeBuilder (bool onlyElements) : elementsOnly (onlyElements) {}

    std::unique_ptr<juce::XmlElement> parse (const char* text, int size)
    {
        // The unique_ptr frees the parser on every return path, including the refusals.
        const std::unique_ptr<XML_ParserStruct, decltype (&XML_ParserFree)> parser (XML_ParserCreate ("UTF-8"),
                                                                                    &XML_ParserFree);
        if (parser == nullptr)
            return {};

        // Kept so that refuse() can stop the parser from inside a callback; it is cleared once
        // parsing returns.
        expat = parser.get();
        XML_SetUserData (expat, this);
        XML_SetElementHandler (expat, &TreeBuilder::startElement, &TreeBuilder::endElement);
        XML_SetStartDoctypeDeclHandler (expat, &TreeBuilder::startDoctype);

        // Without these handlers the full mode keeps elements and attributes and silently drops
        // text, comments and the like; with them, any of those ends the parse.
        if (elementsOnly)
        {
            XML_SetXmlDeclHandler (expat, &TreeBuilder::xmlDeclaration);
            XML_SetCharacterDataHandler (expat, &TreeBuilder::text);
            XML_SetCommentHandler (expat, &TreeBuilder::comment);
            XML_SetProcessingInstructionHandler (expat, &TreeBuilder::processingInstruction);
            XML_SetStartCdataSectionHandler (expat, &TreeBuilder::cdataSection);
        }

        const auto status = XML_Parse (expat, text, size, XML_TRUE);
        expat = nullptr;

        // A refusal, a parse error or an element left open each gives null.
        if (status != XML_STATUS_OK || refused || ! open.empty())
            return {};

        return std::move (root);
    }

private:
    struct OpenElement
    {
        std::unique_ptr<juce::XmlElement> element;
        std::vector<std::unique_ptr<juce::XmlElement>> children;
    };

    static TreeBuilder& of (void* userData) { return *static_cast<TreeBuilder*> (userData); }

    // Passing XML_FALSE makes the stop final. The flag turns any callback that still arrives into
    // a no-op and makes parse return null.
    void refuse()
    {
        refused = true;
        XML_StopParser (expat, XML_FALSE);
    }

    static void XMLCALL startDoctype (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        of (userData).refuse();
    }

    // The declaration may name no encoding but UTF-8: the text is read as
    // UTF-8 whatever it says.
    static void XMLCALL xmlDeclaration (void* userData, const XML_Char*, const XML_Char* encoding, int)
    {
        // A declaration with no encoding is accepted.
        if (encoding != nullptr && ! juce::String::fromUTF8 (encoding).equalsIgnoreCase ("UTF-8"))
            of (userData).refuse();
    }

    static void XMLCALL text (void* userData, const XML_Char* characters, int length)
    {
        // Only space, tab, LF and CR pass, so indentation between elements is fine but a single
        // letter refuses the whole document.
        for (int i = 0; i < length; ++i)
            if (characters[i] != ' ' && characters[i] != '\t' && characters[i] != '\n' && characters[i] != '\r')
                return of (userData).refuse();
    }

    static void XMLCALL comment (void* userData, const XML_Char*) { of (userData).refuse(); }

    static void XMLCALL processingInstruction (void* userData, const XML_Char*, const XML_Char*)
    {
        of (userData).refuse();
    }

    static void XMLCALL cdataSection (void* userData) { of (userData).refuse(); }

    static void XMLCALL startElement (void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        auto& builder = of (userData);

        if (builder.refused)
            return;

        if (auto element = builder.makeElement (name, attributes))
            builder.open.push_back ({ std::move (element), {} });
        else
            builder.refuse();
    }

    static void XMLCALL endElement (void* userData, const XML_Char*)
    {
        auto& builder = of (userData);

        if (builder.refused || builder.open.empty())
            return;

        auto closed = std::move (builder.open.back());
        builder.open.pop_back();

        // Prepending from the last child back to the first restores document order: for A, B, C it
        // prepends C, then B, then A.
        for (auto child = closed.children.rbegin(); child != closed.children.rend(); ++child)
            closed.element->prependChildElement (child->release());

        // An empty stack means the outermost element has just closed.
        if (builder.open.empty())
            builder.root = std::move (closed.element);
        else
            builder.open.back().children.push_back (std::move (closed.element));
    }

    // Null when the element breaks a limit or has a name JUCE can't hold.
    std::unique_ptr<juce::XmlElement> makeElement (const XML_Char* name, const XML_Char** attributes)
    {
        // open.size() counts the elements above this one. The pre-increment counts this element,
        // so the first element past maxElements is refused.
        if ((int) open.size() >= maxDepth || ++elementCount > maxElements)
            return {};

        const auto tag = juce::String::fromUTF8 (name);

        if (! juce::XmlElement::isValidXmlName (tag))
            return {};

        auto element = std::make_unique<juce::XmlElement> (tag);

        // expat passes name and value pairs followed by a null, so i / 2 is the attribute's index.
        // The attribute at index maxAttributesPerElement is the first one refused.
        for (int i = 0; attributes[i] != nullptr; i += 2)
        {
            const auto attributeName = juce::String::fromUTF8 (attributes[i]);

            if (i / 2 >= maxAttributesPerElement || ! juce::XmlElement::isValidXmlName (attributeName))
                return {};

            element->setAttribute (juce::Identifier (attributeName), juce::String::fromUTF8 (attributes[i + 1]));
        }

        return element;
    }

    const bool elementsOnly;
    XML_Parser expat = nullptr;
    std::vector<OpenElement> open;
    std::unique_ptr<juce::XmlElement> root;
    int elementCount = 0;
    bool refused = false;
};

// Expat switches to UTF-16 on a byte order mark or on zero bytes around the
// first '<', even when told the text is UTF-8; a zero byte is never part of
// an XML document anyway.
bool looksLikeUtf16 (const unsigned char* bytes, std::size_t size)
{
    return std::memchr (bytes, 0, size) != nullptr
           || (size >= 2 && ((bytes[0] == 0xfe && bytes[1] == 0xff) || (bytes[0] == 0xff && bytes[1] == 0xfe)));
}

std::unique_ptr<juce::XmlElement> parseText (const void* data, std::size_t size, bool elementsOnly)
{
    // The size is checked against maxBytes before it is narrowed to int for expat.
    if (data == nullptr || size == 0 || size > maxBytes
        || looksLikeUtf16 (static_cast<const unsigned char*> (data), size))
        return {};

    // A new builder for each call, so no state carries over from one document to the next.
    return TreeBuilder (elementsOnly).parse (static_cast<const char*> (data), (int) size);
}
} // namespace

std::unique_ptr<juce::XmlElement> parse (const void* data, std::size_t size) { return parseText (data, size, false); }

std::unique_ptr<juce::XmlElement> parseElementsOnly (const void* data, std::size_t size)
{
    return parseText (data, size, true);
}

// True for empty text; false at the first character that isXmlCharacter rejects.
bool canHold (const juce::String& text)
{
    // getAndAdvance, not ++: it never steps past the end of a malformed text.
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (! isXmlCharacter (p.getAndAdvance()))
            return false;

    return true;
}
} // namespace SafeXml
