#pragma once

#include <QAction>
#include <QVariant>

// A context-menu action of the classifier tab; "use in the chat" hands its list row to the hub.
class CContextMenuAction : public QAction
{
    Q_OBJECT
public:
    enum ACTION_TYPE : int {
        UseInChat = 1,
    };

    CContextMenuAction(const QString &text, const ACTION_TYPE &type, const QVariant &data, QObject *parent);

    ACTION_TYPE type() const { return m_type; }
    QVariant actionData() const { return m_data; }

public slots:
    void ClickedAction();

private:
    ACTION_TYPE m_type;
    QVariant m_data;
};
