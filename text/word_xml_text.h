// The text a reader sees in the XML of a Word document's part (its body, a
// header or footer, its footnotes or endnotes), read in pieces of any size:
// the text of each run (w:t) with its entities decoded, a tab (w:tab) as a
// tab, a line break (w:br, w:cr) and the end of every paragraph (w:p), which
// also ends each cell of a table and each paragraph of a text box, as a line
// end. What a reader does not see is left out: text deleted in tracked
// changes (w:del, w:delText, w:moveFrom), field codes (w:instrText), a
// paragraph's properties (whose w:tab are tab stops), and the fallback copy of
// a drawing (mc:Fallback), which repeats a text box's text for older
// readers, and the notes that are the line drawn above the notes.
#pragma once

#include <cstddef>
#include <string>

class WordXmlText {
public:
    // Reads `size` bytes of the part's XML; its text goes to the end of `text`.
    void read(const char* xml, size_t size, std::string& text);
    // At the end of the part; what it leaves is no text.
    void finish();

private:
    void endTag(std::string& text);
    void putEntity(std::string& text);

    enum class State { kContent, kTag, kEntity, kComment, kCdata };
    State m_state = State::kContent;
    std::string m_tag;      // the tag being read, without its < and >
    std::string m_entity;   // the entity being read, without its & and ;
    char m_quote = 0;       // inside a quoted attribute value of a tag
    char m_tagLast = 0;     // the last character of the tag, kept where the tag is cut
    int m_inText = 0;       // inside w:t
    int m_hidden = 0;       // inside elements whose text is not seen
    bool m_inSeparator = false;  // inside the note that is the line above the notes
};
