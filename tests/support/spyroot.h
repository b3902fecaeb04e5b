#pragma once

#include <QList>
#include <QQuickItem>
#include <QString>
#include <QVariant>

// Each styling function of a screen root, offered with every argument count from 0 to 6, so that a
// call reaches the spy whatever its count and a swapped, missing or extra argument shows in calls().
#define TESSALINE_SPY_FUNCTION(name)                                                                   \
    Q_INVOKABLE QVariant name() { return record(#name, {}); }                                        \
    Q_INVOKABLE QVariant name(const QVariant &a) { return record(#name, {a}); }                      \
    Q_INVOKABLE QVariant name(const QVariant &a, const QVariant &b) { return record(#name, {a, b}); } \
    Q_INVOKABLE QVariant name(const QVariant &a, const QVariant &b, const QVariant &c)               \
    {                                                                                                \
        return record(#name, {a, b, c});                                                             \
    }                                                                                                \
    Q_INVOKABLE QVariant name(const QVariant &a, const QVariant &b, const QVariant &c, const QVariant &d) \
    {                                                                                                \
        return record(#name, {a, b, c, d});                                                          \
    }                                                                                                \
    Q_INVOKABLE QVariant name(const QVariant &a, const QVariant &b, const QVariant &c, const QVariant &d, \
                              const QVariant &e)                                                     \
    {                                                                                                \
        return record(#name, {a, b, c, d, e});                                                       \
    }                                                                                                \
    Q_INVOKABLE QVariant name(const QVariant &a, const QVariant &b, const QVariant &c, const QVariant &d, \
                              const QVariant &e, const QVariant &f)                                  \
    {                                                                                                \
        return record(#name, {a, b, c, d, e, f});                                                    \
    }

// A stand-in for a screen's QML root that records every styling and flashing call in order.
class SpyRoot : public QQuickItem
{
    Q_OBJECT
public:
    struct Call
    {
        QString name;
        QVariantList args;
    };

    const QList<Call> &calls() const { return m_calls; }
    void clear() { m_calls.clear(); }
    // The calls as text, one "name(arg, arg, ...)" each, for readable comparisons.
    QStringList callTexts() const;

    TESSALINE_SPY_FUNCTION(setWindowParams)
    TESSALINE_SPY_FUNCTION(setButtonBackground)
    TESSALINE_SPY_FUNCTION(setButtonTextColors)
    TESSALINE_SPY_FUNCTION(setButtonImageColors)
    TESSALINE_SPY_FUNCTION(setButtonImageOpacity)
    TESSALINE_SPY_FUNCTION(setButtonBorder)
    TESSALINE_SPY_FUNCTION(setButtonTextSz)
    TESSALINE_SPY_FUNCTION(setButtonSpecialTextSz)
    TESSALINE_SPY_FUNCTION(setDialogTextColor)
    TESSALINE_SPY_FUNCTION(setUnreadnotificationTextColor)
    TESSALINE_SPY_FUNCTION(setFlashImageForButtons)
    // What a flashing preview calls besides the styling.
    TESSALINE_SPY_FUNCTION(init)
    TESSALINE_SPY_FUNCTION(changeConnectionState)
    TESSALINE_SPY_FUNCTION(setBtn)
    TESSALINE_SPY_FUNCTION(setInputText)
    TESSALINE_SPY_FUNCTION(flashBtn)
    TESSALINE_SPY_FUNCTION(unFlashAllBtns)
    // What the calibration calls besides.
    TESSALINE_SPY_FUNCTION(setBtn2)
    TESSALINE_SPY_FUNCTION(showBtn)
    TESSALINE_SPY_FUNCTION(setProgress)
    TESSALINE_SPY_FUNCTION(setDialogBtnsText)
    TESSALINE_SPY_FUNCTION(showDialog)
    TESSALINE_SPY_FUNCTION(showDialogWithButtons)
    TESSALINE_SPY_FUNCTION(hideDialog)
    // The game's screens.
    TESSALINE_SPY_FUNCTION(setButton)
    TESSALINE_SPY_FUNCTION(setButtonTextAndState)
    TESSALINE_SPY_FUNCTION(showTextData)

private:
    QVariant record(const char *name, const QVariantList &args);

    QList<Call> m_calls;
};
