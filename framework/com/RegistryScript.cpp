/*
 * Turns registration script text into RegistryRoot trees in two passes. Tokenize splits on
 * whitespace and quotes, unescapes doubled quotes and replaces %NAME% variables, marking quoted or
 * substituted tokens literal so they never act as keywords or braces. Parser then walks the tokens
 * recursively from roots to keys to values, keeping its position in next_. Any failure is thrown
 * as a ScriptError carrying a line number and caught once in ParseRegistryScript, which returns
 * either roots or a message.
 */
#include "RegistryScript.h"

#include <cwctype>

namespace com {
namespace {

struct Token {
    std::wstring text;
    bool literal = false; // quoted, or made by a variable: text, never script syntax
    int line = 1;
};

struct ScriptError {
    std::wstring message;
};

bool IsKeyword(const Token& token, std::wstring_view keyword) {
    // Keywords match case-insensitively, so 'hkcr' and 'NOREMOVE' are accepted; literal tokens
    // never match.
    return !token.literal && _wcsicmp(token.text.c_str(), std::wstring(keyword).c_str()) == 0;
}

bool IsSymbol(const Token& token, wchar_t symbol) {
    return !token.literal && token.text.size() == 1 && token.text[0] == symbol;
}

ScriptError ErrorAt(int line, std::wstring_view what) {
    return {L"line " + std::to_wstring(line) + L": " + std::wstring(what)};
}

std::wstring Substitute(const std::wstring& text, int line,
                        std::span<const ScriptVariable> variables) {
    std::wstring result;
    size_t position = 0;
    for (;;) {
        // Scans for %NAME% pairs left to right: 'a%X%b' with X = '1' copies 'a', appends '1',
        // continues after the closing % and returns 'a1b'.
        size_t open = text.find(L'%', position);
        if (open == std::wstring::npos) {
            return result + text.substr(position);
        }
        size_t close = text.find(L'%', open + 1);
        if (close == std::wstring::npos) {
            throw ErrorAt(line, L"unterminated %NAME% in '" + text + L"'");
        }
        std::wstring_view name(text.data() + open + 1, close - open - 1);
        const ScriptVariable* match = nullptr;
        // The loop does not stop at the first match, so with duplicate names the last entry wins.
        for (const ScriptVariable& variable : variables) {
            if (variable.name == name) {
                match = &variable;
            }
        }
        if (!match) {
            throw ErrorAt(line, L"unknown variable %" + std::wstring(name) + L"%");
        }
        result += text.substr(position, open - position);
        result += match->value;
        position = close + 1;
    }
}

std::vector<Token> Tokenize(std::wstring_view script, std::span<const ScriptVariable> variables) {
    std::vector<Token> tokens;
    int line = 1;
    size_t at = 0;
    while (at < script.size()) {
        wchar_t c = script[at];
        // Lines are counted as newlines are passed, so a token's line is the one where it starts.
        if (c == L'\n') {
            ++line;
        }
        if (std::iswspace(c)) {
            ++at;
            continue;
        }
        // A token starting with a single quote is literal; any other starts a bare word.
        Token token{{}, c == L'\'', line};
        if (token.literal) {
            for (++at;; ++at) {
                if (at == script.size()) {
                    throw ErrorAt(token.line, L"unterminated quoted text");
                }
                if (script[at] == L'\n') {
                    ++line;
                }
                if (script[at] == L'\'') {
                    // Two quotes in a row stand for one quote inside the text: 'it''s' reads as
                    // it's.
                    if (at + 1 < script.size() && script[at + 1] == L'\'') {
                        token.text += L'\'';
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
                token.text += script[at];
            }
        } else {
            // Bare words run to whitespace or a quote, so '{', '}' and '=' need spaces around them
            // to be separate tokens: 'a=' is one token.
            while (at < script.size() && !std::iswspace(script[at]) && script[at] != L'\'') {
                token.text += script[at++];
            }
        }
        // Substitution happens after unquoting, in quoted and bare tokens alike, and makes the
        // token literal so a variable's value is never read as syntax.
        if (token.text.find(L'%') != std::wstring::npos) {
            token.text = Substitute(token.text, token.line, variables);
            token.literal = true;
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    std::vector<RegistryRoot> Script() {
        std::vector<RegistryRoot> roots;
        while (!AtEnd()) {
            roots.push_back(Root());
        }
        return roots;
    }

private:
    RegistryRoot Root() {
        const Token& name = Next(L"a root key");
        // Only the classes root is accepted, under its short or long name.
        if (!IsKeyword(name, L"HKCR") && !IsKeyword(name, L"HKEY_CLASSES_ROOT")) {
            throw ErrorAt(name.line, L"unsupported root key '" + name.text + L"'");
        }
        RegistryRoot root{HKEY_CLASSES_ROOT, {}};
        Expect(L'{');
        while (!IsSymbol(Peek(L"'}'"), L'}')) {
            root.keys.push_back(Key());
        }
        Expect(L'}');
        return root;
    }

    RegistryKey Key() {
        RegistryKey key;
        const Token* name = &Next(L"a key name");
        // At most one removal prefix is read; 'NoRemove ForceRemove X' makes a key named
        // ForceRemove.
        if (IsKeyword(*name, L"NoRemove") || IsKeyword(*name, L"ForceRemove")) {
            key.removal =
                IsKeyword(*name, L"NoRemove") ? KeyRemoval::NoRemove : KeyRemoval::ForceRemove;
            name = &Next(L"a key name");
        }
        // A quoted empty name is refused here, as is a bare brace or '='.
        if (IsSymbol(*name, L'{') || IsSymbol(*name, L'}') || IsSymbol(*name, L'=') ||
            name->text.empty()) {
            throw ErrorAt(name->line, L"expected a key name, found '" + name->text + L"'");
        }
        key.name = name->text;
        // Key syntax: a name, then an optional "= s 'text'" for the default value, then an
        // optional braced body; a name alone is a complete key.
        if (!AtEnd() && IsSymbol(tokens_[next_], L'=')) {
            key.defaultText = StringAssignment();
        }
        if (!AtEnd() && IsSymbol(tokens_[next_], L'{')) {
            ++next_;
            while (!IsSymbol(Peek(L"'}'"), L'}')) {
                // Inside a body a bare 'val' starts a value and any other token a subkey, so Key
                // recurses for nested keys; Peek has already made sure a token is there.
                if (IsKeyword(tokens_[next_], L"val")) {
                    key.values.push_back(Value());
                } else {
                    key.subkeys.push_back(Key());
                }
            }
            ++next_;
        }
        return key;
    }

    RegistryValue Value() {
        ++next_; // "val"
        const Token& name = Next(L"a value name");
        if (IsSymbol(name, L'=') || IsSymbol(name, L'{') || IsSymbol(name, L'}')) {
            throw ErrorAt(name.line, L"expected a value name, found '" + name.text + L"'");
        }
        if (AtEnd() || !IsSymbol(tokens_[next_], L'=')) {
            throw ErrorAt(name.line, L"value '" + name.text + L"' has no '= s'");
        }
        return {name.text, StringAssignment()};
    }

    // "= s 'text'": the only value type the servers write.
    std::wstring StringAssignment() {
        Expect(L'=');
        const Token& type = Next(L"a value type");
        if (!IsKeyword(type, L"s")) {
            throw ErrorAt(type.line, L"unsupported value type '" + type.text + L"'");
        }
        const Token& text = Next(L"quoted text");
        // The text must be literal: quoted, or produced by a variable even without quotes.
        if (!text.literal) {
            throw ErrorAt(text.line, L"expected quoted text, found '" + text.text + L"'");
        }
        return text.text;
    }

    bool AtEnd() const { return next_ == tokens_.size(); }

    const Token& Peek(std::wstring_view expected) const {
        if (AtEnd()) {
            throw ErrorAt(tokens_.empty() ? 1 : tokens_.back().line,
                          L"script ends where " + std::wstring(expected) + L" was expected");
        }
        return tokens_[next_];
    }

    const Token& Next(std::wstring_view expected) {
        const Token& token = Peek(expected);
        ++next_;
        return token;
    }

    void Expect(wchar_t symbol) {
        std::wstring expected{L'\'', symbol, L'\''};
        const Token& token = Next(expected);
        if (!IsSymbol(token, symbol)) {
            throw ErrorAt(token.line, L"expected " + expected + L", found '" + token.text + L"'");
        }
    }

    std::vector<Token> tokens_;
    size_t next_ = 0;
};

} // namespace

ParsedRegistryScript ParseRegistryScript(std::wstring_view script,
                                         std::span<const ScriptVariable> variables) {
    try {
        return {Parser(Tokenize(script, variables)).Script(), {}};
    } catch (const ScriptError& error) {
        return {{}, error.message};
    }
}

} // namespace com
