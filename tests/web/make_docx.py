"""Writes a small Word document (.docx) whose body is the given paragraphs,
the way Word stores one: a zip with word/document.xml, compressed.

    make_docx.py OUT.docx PARAGRAPH...
"""
import sys
import zipfile
from xml.sax.saxutils import escape

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"


def document(paragraphs):
    body = "".join(
        # Word splits a paragraph's text into runs; the split must not show.
        '<w:p><w:pPr><w:pStyle w:val="Normal"/></w:pPr><w:r><w:t xml:space="preserve">%s</w:t></w:r>'
        '<w:r><w:rPr><w:b/></w:rPr><w:t>%s</w:t></w:r></w:p>' % (escape(p[: len(p) // 2]), escape(p[len(p) // 2 :]))
        for p in paragraphs
    )
    return '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<w:document xmlns:w="%s"><w:body>%s' \
           '<w:sectPr/></w:body></w:document>' % (W, body)


def main():
    out, paragraphs = sys.argv[1], sys.argv[2:]
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml", '<?xml version="1.0"?><Types/>')
        z.writestr("word/document.xml", document(paragraphs))


if __name__ == "__main__":
    main()
