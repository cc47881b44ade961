// Loading and saving a CXmlDocument as a UTF-8 file.
#include "XmlDocument.h"

#include "StringUtil.h"
#include "WholeFile.h"
#include "XmlFileCoding.h"

bool CXmlDocument::Load(const std::wstring& path) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, m_error)) {
        return false;
    }
    std::wstring text = XmlTextFromUtf8(bytes);
    m_error = FormatString(L"%s%d bytes to %d wide chars", L"", static_cast<int>(bytes.size()),
                           static_cast<int>(text.size()));
    m_doc = std::move(text);
    return Parse();
}

bool CXmlDocument::Save(const std::wstring& path) {
    const std::vector<uint8_t> bytes = XmlTextToUtf8(m_doc);
    if (!ReplaceWholeFile(path, bytes, m_error)) {
        return false;
    }
    m_error = FormatString(L"%d wide chars to %s%d bytes", static_cast<int>(m_doc.size()), L"",
                           static_cast<int>(bytes.size()));
    return true;
}
