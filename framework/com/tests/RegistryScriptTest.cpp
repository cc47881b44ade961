/*
 * Checks com::ParseRegistryScript by flattening each parsed tree into indented text and comparing
 * it with an expected string. Both Describe overloads append to one output buffer. The
 * script-level one writes a line per root and hands each top-level key to the recursive one, which
 * writes the key's own line and then its subkeys one level deeper. Every script is parsed with the
 * same kVariables table, so %MODULE% and %APPID% always expand to fixed text. A parse error
 * replaces the whole description with "error: " and the parser's message.
 */
#include "com/RegistryScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The module path holds an apostrophe and braces, so the expected output shows whether substituted
// text stays literal characters or is read again as quoting or key syntax.
const com::ScriptVariable kVariables[] = {{L"MODULE", L"C:\\It's {odd}\\x.dll"},
                                          {L"APPID", L"{F94C1B6A-E24E-4F13-885A-1A65D3E9E126}"}};

// One line per key: indentation, removal mark, name, default text, then its values.
void Describe(const com::RegistryKey& key, int depth, std::wstring& out) {
    // Two spaces per level. The caller starts top-level keys at depth 1, so a subkey of one is
    // indented four spaces, as the expected strings show.
    out += std::wstring(depth * 2, L' ');
    // A key with neither mark gets no prefix, so a plain key's line starts straight with its
    // bracketed name.
    if (key.removal == com::KeyRemoval::NoRemove) {
        out += L"NoRemove ";
    }
    if (key.removal == com::KeyRemoval::ForceRemove) {
        out += L"ForceRemove ";
    }
    out += L"[" + key.name + L"]";
    // Only a key that has a default text gets "=". "[A]" means no default, and "[A]=" means an
    // empty default.
    if (key.defaultText) {
        out += L"=" + *key.defaultText;
    }
    // Values go on the key's own line as " name:text", in the order the parser stored them.
    for (const com::RegistryValue& value : key.values) {
        out += L" " + value.name + L":" + value.text;
    }
    out += L"\n";
    // Subkeys come after the parent's line, depth-first, so nesting shows only as indentation.
    for (const com::RegistryKey& subkey : key.subkeys) {
        Describe(subkey, depth + 1, out);
    }
}

std::wstring Describe(std::wstring_view script) {
    com::ParsedRegistryScript parsed = com::ParseRegistryScript(script, kVariables);
    // When the parser reports an error, no roots are described, so a failing script's expected
    // text is the message alone.
    if (!parsed.error.empty()) {
        return L"error: " + parsed.error;
    }
    std::wstring out;
    for (const com::RegistryRoot& root : parsed.roots) {
        // A root other than HKEY_CLASSES_ROOT prints as "?". A parser that maps a root name
        // elsewhere therefore shows up as a mismatch.
        out += root.root == HKEY_CLASSES_ROOT ? L"HKCR\n" : L"?\n";
        for (const com::RegistryKey& key : root.keys) {
            Describe(key, 1, out);
        }
    }
    return out;
}

// One script and the exact text Describe must produce for it.
struct ScriptCase {
    const wchar_t* script;
    const wchar_t* expected;
};

// In the lower-case case, "hkcr" and "noremove" still map to the root and the mark, "VAL" makes v
// a value, and 'it''s' becomes it's, giving "  NoRemove [A] v:it's". The empty script yields no
// roots and so empty output.
TEST(RegistryScript, ReadsTheFormsTheServersUse) {
    const ScriptCase cases[] = {
        {L"HKCR { NoRemove AppID { '%APPID%' = s 'Quorvi' 'Quorvi.DLL' { val AppID = s "
         L"'%APPID%' } } }",
         L"HKCR\n  NoRemove [AppID]\n    [{F94C1B6A-E24E-4F13-885A-1A65D3E9E126}]=Quorvi\n"
         L"    [Quorvi.DLL] AppID:{F94C1B6A-E24E-4F13-885A-1A65D3E9E126}\n"},
        {L"HKEY_CLASSES_ROOT\n{\n\tNoRemove CLSID\n\t{\n\t\tForceRemove {DCB18A6A-2BB0} = s "
         L"'X Class'\n\t\t{\n\t\t\tForceRemove 'Programmable'\n\t\t\tInprocServer32 = s "
         L"'%MODULE%'\n\t\t\t{\n\t\t\t\tval ThreadingModel = s "
         L"'Apartment'\n\t\t\t}\n\t\t}\n\t}\n}\n",
         L"HKCR\n  NoRemove [CLSID]\n    ForceRemove [{DCB18A6A-2BB0}]=X Class\n"
         L"      ForceRemove [Programmable]\n      [InprocServer32]=C:\\It's {odd}\\x.dll "
         L"ThreadingModel:Apartment\n"},
        // Keywords in any case; '' inside quotes is one quote.
        {L"hkcr { noremove A { VAL v = S 'it''s' } }", L"HKCR\n  NoRemove [A] v:it's\n"},
        // A quoted keyword is a plain name.
        {L"HKCR { 'NoRemove' { 'val' } }", L"HKCR\n  [NoRemove]\n    [val]\n"},
        {L"", L""},
    };
    for (const ScriptCase& c : cases) {
        // Streaming the script into the failure message tells which case broke.
        EXPECT_EQ(Describe(c.script), c.expected) << c.script;
    }
}

TEST(RegistryScript, RefusesWhatItCannotRead) {
    const ScriptCase cases[] = {
        {L"HKLM { A }", L"error: line 1: unsupported root key 'HKLM'"},
        {L"HKCR A }", L"error: line 1: expected '{', found 'A'"},
        {L"HKCR {\n A = s 'x'\n", L"error: line 2: script ends where '}' was expected"},
        {L"HKCR { A = d '1' }", L"error: line 1: unsupported value type 'd'"},
        {L"HKCR { A = s x }", L"error: line 1: expected quoted text, found 'x'"},
        {L"HKCR { A { val = s 'x' } }", L"error: line 1: expected a value name, found '='"},
        {L"HKCR { A { val B } }", L"error: line 1: value 'B' has no '= s'"},
        {L"HKCR { A = s 'x }", L"error: line 1: unterminated quoted text"},
        {L"HKCR { A = s '%NOPE%' }", L"error: line 1: unknown variable %NOPE%"},
        {L"HKCR { A = s '50%' }", L"error: line 1: unterminated %NAME% in '50%'"},
        {L"HKCR { '' }", L"error: line 1: expected a key name, found ''"},
    };
    for (const ScriptCase& c : cases) {
        EXPECT_EQ(Describe(c.script), c.expected) << c.script;
    }
}

// The module path is text: braces or quotes in it never become script.
TEST(RegistryScript, VariablesNeverBecomeSyntax) {
    // The variable's whole value is "{", used where a key name goes.
    const com::ScriptVariable brace[] = {{L"NAME", L"{"}};
    com::ParsedRegistryScript parsed = com::ParseRegistryScript(L"HKCR { %NAME% }", brace);
    ASSERT_EQ(parsed.error, L"");
    // at(0) throws, and so fails the test, instead of reading past an empty roots vector.
    ASSERT_EQ(parsed.roots.at(0).keys.size(), 1u);
    // The key's name is the brace itself, not the start of a subkey block.
    EXPECT_EQ(parsed.roots[0].keys[0].name, L"{");
}

} // namespace
