/*
 * Reads a tab-separated file into keyboard cells, stopping at the first bad line. Lines and fields
 * are split before the text is unescaped, so an escaped tab or line break in a cell cannot be
 * taken for a separator.
 */
#include "layoutfixture.h"

#include <QFile>
#include <QStringList>

namespace {

QString unescape(const QString &field)
{
    QString out;
    for (int i = 0; i < field.size(); ++i) {
        // A backslash that ends the field has nothing to escape and is kept.
        if (field.at(i) != QLatin1Char('\\') || i + 1 == field.size()) {
            out += field.at(i);
            continue;
        }
        // The escaped character is consumed here, so an escaped backslash followed by n gives a
        // backslash and n, not a line break.
        const QChar next = field.at(++i);
        out += next == QLatin1Char('n') ? QChar('\n') : next == QLatin1Char('t') ? QChar('\t') : next;
    }
    return out;
}

} // namespace

bool loadLayoutFixture(const QString &name, KeyboardSignsHolder::Layout *layout, QString *error)
{
    const QString path = qEnvironmentVariable("TESSALINE_TEST_DATA") + "/keyboards/" + name + ".tsv";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = "cannot open " + path;
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    if (lines.value(0) != "text\tpicture\tkind") {
        *error = path + ": unexpected header";
        return false;
    }
    for (int i = 1; i < lines.size(); ++i) {
        if (lines.at(i).isEmpty())
            continue;
        const QStringList fields = lines.at(i).split('\t');
        bool ok = false;
        // value(2) is empty on a short line, so the conversion fails instead of reading past the
        // list.
        const int kind = fields.value(2).toInt(&ok);
        if (fields.size() != 3 || !ok) {
            *error = QString("%1:%2: malformed cell").arg(path).arg(i + 1);
            return false;
        }
        taqKeyboardButtonData cell;
        cell.text = unescape(fields.at(0));
        cell.image = fields.at(1);
        cell.kind = kind;
        // Cells are appended as they are read, so those before a malformed line stay in the layout
        // when loading fails.
        layout->append(cell);
    }
    return true;
}

