// Phone text: the form in which field values cross the phone link.
//
// A field whose definition has NeedQpCoding 1 travels as quoted-printable text of its UTF-8
// bytes; callers encode such a value just before it goes into a record command and decode it as
// it comes out of a reply. Other values cross as they are and never pass through here.
#pragma once

#include <string>

// UTF-16 text to its wire form: pure ASCII that holds no quote, comma, CR or LF, so it cannot
// change the record command it goes into.
std::wstring EncodePhoneText(const std::wstring& text);

// The wire form back to UTF-16 text. Characters outside the Basic Multilingual Plane arrive as
// a four-byte sequence or as two encoded surrogates; both give the surrogate pair.
std::wstring DecodePhoneText(const std::wstring& wireText);
