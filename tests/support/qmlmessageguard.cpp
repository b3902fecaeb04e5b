#include "qmlmessageguard.h"

#include <QtGlobal>

namespace {

struct GuardState
{
    QtMessageHandler previous = nullptr;
    QStringList unexpected;
    QList<QRegularExpression> expected;
};

GuardState *state = nullptr;

void handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (state && type != QtDebugMsg && type != QtInfoMsg
        && !text.contains(QLatin1String("XDG_RUNTIME_DIR"))) {
        bool matched = false;
        for (int i = 0; i < state->expected.size(); ++i) {
            if (state->expected.at(i).match(text).hasMatch()) {
                state->expected.removeAt(i);
                matched = true;
                break;
            }
        }
        if (!matched)
            state->unexpected << text;
    }
    if (state && state->previous)
        state->previous(type, context, text);
}

} // namespace

QmlMessageGuard::QmlMessageGuard()
{
    Q_ASSERT(!state);
    state = new GuardState;
    state->previous = qInstallMessageHandler(handler);
}

QmlMessageGuard::~QmlMessageGuard()
{
    qInstallMessageHandler(state->previous);
    delete state;
    state = nullptr;
}

void QmlMessageGuard::expect(const QRegularExpression &pattern) { state->expected << pattern; }

QStringList QmlMessageGuard::takeUnexpected()
{
    QStringList out;
    out.swap(state->unexpected);
    return out;
}

QStringList QmlMessageGuard::takeMissingExpected()
{
    QStringList out;
    for (const QRegularExpression &pattern : qAsConst(state->expected))
        out << pattern.pattern();
    state->expected.clear();
    return out;
}

QString QmlMessageGuard::takeReport()
{
    QStringList report;
    const QStringList unexpected = takeUnexpected();
    const QStringList missing = takeMissingExpected();
    if (!unexpected.isEmpty())
        report << QStringLiteral("unexpected messages: ") + unexpected.join(QStringLiteral(" | "));
    if (!missing.isEmpty())
        report << QStringLiteral("expected messages that never came: ") + missing.join(QStringLiteral(" | "));
    return report.join(QLatin1Char('\n'));
}
