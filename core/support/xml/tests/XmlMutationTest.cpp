// Outside input: seeded mutations of valid inputs must never crash a reader nor make it read past
// its input (the inputs end where an inaccessible page begins), and a mutated document must still
// have positions that fit its text, before and after edits.
#include "TextCodecs.h"
#include "XmlDocument.h"
#include "XmlFileCoding.h"
#include "XmlNodeScanner.h"
#include "XmlTestSupport.h"

#include "Mutator.h"

#include <gtest/gtest.h>

namespace {

using tavik::mutation::Bytes;
using tavik::mutation::BytesOf;
using tavik::mutation::GuardedBuffer;
using tavik::mutation::Mutator;

// Each test builds its own Mutator from the same seed, so a failing round repeats when the seed
// and round number are rerun.
constexpr int kRounds = 10000;
constexpr uint64_t kSeed = 0x7A51C0DE;

// The samples are a declaration with CRLF and an entity, a DOCTYPE with an internal subset, CDATA,
// a processing instruction and character references, a nested theme document, and a deliberately
// broken fragment, so that mutations also start from bad nesting.
const std::vector<Bytes> kXmlSamples = {
    BytesOf("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Tavik Version=\"1.0\" Complete=\"1\">"
            "<PB Num=\"2\"><ME><PB_RECORD_000><Name>Ann &amp; Bo</Name><Number>+4930</Number>"
            "</PB_RECORD_000><PB_RECORD_001><Name>\xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80</Name>"
            "</PB_RECORD_001></ME><SIM1/></PB><NP/></Tavik>\r\n"),
    BytesOf("<!DOCTYPE r [<!ELEMENT r ANY><!-- c --><!ATTLIST r a CDATA 'x>'>]>"
            "<r a='1' b=\"2\" c><![CDATA[<x>]]]]><![CDATA[>]]><?pi a=\"1\"?>t&#65;&#x42;</r>"),
    BytesOf("<TavikThemeDB><ThemeStyle ThemeName=\"Blue\"><SyncDlg><ControlStyle>"
            "<Title><BtnMin Bitmap=\"min.bmp\" Pos=\"10,4\"/></Title></ControlStyle></SyncDlg>"
            "</ThemeStyle></TavikThemeDB>"),
    BytesOf("<a><b></a><c x='1>2'/></d>< e><!- -></a>"),
};

// Reads every element the way the program does: enumerate, seek relative paths, read values.
void ReadEverything(CXmlDocument& doc, int depth = 0) {
    std::vector<S_XmlNodeTag> children;
    // The depth cap bounds the recursion on deeply nested mutants, and a false or empty
    // enumeration ends the branch.
    if (depth > 8 || !doc.EnumChildren(children)) {
        return;
    }
    for (const auto& child : children) {
        // Every read may move the cursor, so the cursor returns to the child before each group of
        // reads. The recursion then starts with the child as main, so its own children are listed.
        doc.RestorePos(child);
        doc.GetData();
        doc.GetAttrib(L"a");
        doc.GetAttrib(L"Name");
        doc.GetSubDoc();
        // This is a relative seek by the child's own name; only surviving it matters, and the
        // results are ignored.
        doc.SeekPath(child.name);
        doc.RestorePos(child);
        doc.FindChildElement();
        doc.GetChildText();
        doc.RestorePos(child);
        ReadEverything(doc, depth + 1);
    }
}

TEST(XmlMutation, ParserSurvivesMutatedDocuments) {
    Mutator mutator(kSeed);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("seed " + std::to_string(kSeed) + ", round " + std::to_string(round));
        const Bytes input = mutator.Mutate(kXmlSamples);
        const GuardedBuffer<uint8_t> bytes(input);
        const std::wstring text = XmlTextFromUtf8(std::span(bytes.data(), bytes.size()));

        // The scanner reads the converted text rather than the bytes, so the text gets its own
        // guarded copy.
        const GuardedBuffer<wchar_t> wide(text.data(), text.size());
        XmlNodeScanner scanner(std::wstring_view(wide.data(), wide.size()));
        // Each scan starts at the previous node's end. Requiring a positive length guarantees
        // progress, because a zero-length node would rescan the same offset forever.
        for (XmlNode node = scanner.Scan(0); node.type != kXmlNodeEndOfText;
             node = scanner.Scan(node.End())) {
            ASSERT_GT(node.length, 0);
        }

        CXmlDocument doc;
        doc.SetDoc(text);
        // A fatal assertion inside a helper only returns from the helper, so the wrapper is what
        // stops the round.
        ASSERT_NO_FATAL_FAILURE(xmltest::ExpectConsistentPositions(doc));
        ReadEverything(doc);

        doc.ResetPos();
        // Edits happen only when the document has a top-level element. The values hold "<", "&",
        // ">" and quotes to force escaping, and afterwards the table must still match a fresh
        // parse of the edited text.
        if (doc.FindChildElement()) {
            doc.AddChildElement(L"Added", L"v<&>");
            doc.SetAttrib(L"a", L"\"x\"");
            doc.EnterElement();
            doc.SetAttrib(L"Num", round);
            doc.AddElement(L"Next");
        }
        ASSERT_NO_FATAL_FAILURE(xmltest::ExpectConsistentPositions(doc));
        xmltest::ExpectSameAsFreshParse(doc);
        // The fresh-parse comparison fails without stopping, so the loop ends here after the first
        // bad round instead of repeating the failure.
        if (HasFailure()) {
            return;
        }
    }
}

TEST(XmlMutation, QuotedPrintableDecoderSurvivesMutatedInput) {
    const std::vector<Bytes> samples = {BytesOf("=E4=BD=A0=E5=A5=BD"),
                                        BytesOf("Ann=20=26=3DBo=\r\n"), BytesOf("+49 30 1234"),
                                        BytesOf("=")};
    Mutator mutator(kSeed);
    for (int round = 0; round < kRounds; ++round) {
        const Bytes input = mutator.Mutate(samples);
        const GuardedBuffer<uint8_t> guarded(input);
        // One byte more than the input leaves room for the terminator that is checked at
        // out[count], even when the decoded output is as long as the input.
        std::vector<uint8_t> out(input.size() + 1);
        const int count = QpDecode(std::span(guarded.data(), guarded.size()), out);
        ASSERT_TRUE(count >= 0 && count <= static_cast<int>(input.size())) << "round " << round;
        // The index is within range because the assertion above bounds count by the input size.
        ASSERT_EQ(out[static_cast<size_t>(count)], 0);
    }
}

TEST(XmlMutation, Utf8DecoderSurvivesMutatedInput) {
    const std::vector<Bytes> samples = {BytesOf("Ann \xC3\xA9 \xE4\xBD\xA0\xE5\xA5\xBD"),
                                        BytesOf("\xF0\x9F\x98\x80\xED\xA0\xBD\xED\xB8\x80"),
                                        BytesOf("plain")};
    Mutator mutator(kSeed);
    for (int round = 0; round < kRounds; ++round) {
        const Bytes input = mutator.Mutate(samples);
        const GuardedBuffer<uint8_t> guarded(input);
        std::wstring units;
        Utf8ToUcs2(std::span(guarded.data(), guarded.size()), units);
        // The decoded text can have no more UTF-16 units than there were input bytes, since each
        // unit must consume at least one byte.
        ASSERT_LE(units.size(), input.size()) << "round " << round;
    }
}

} // namespace
