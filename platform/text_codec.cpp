/*
 * Converts text between Qt's UTF-16 and the model's Windows-1252 bytes, character by character
 * through the code page functions.
 */
#include "platform/text_codec.h"

QString FromWindows1252(std::string_view bytes)
{
    // The buffer may start uninitialized because the loop writes one UTF-16 unit for each input
    // byte.
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[i] = QChar(char16_t(Windows1252Char(static_cast<unsigned char>(bytes[i]))));
    return text;
}

std::string ToWindows1252(const QString& text)
{
    std::string bytes;
    bytes.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A pair of surrogates is one character outside the code page: one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        // A lone surrogate becomes "?" too.
        bytes += c.isSurrogate() ? '?' : Windows1252Byte(c.unicode());
    }
    return bytes;
}
