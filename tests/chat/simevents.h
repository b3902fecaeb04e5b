/*
 * Turns the simulator's "EVENT" output lines into SimEvent records for tests to compare. The
 * decoding is in simEventsIn, which works on any list of lines; the simEvents overloads feed it
 * from a running simulator, one returning all events and the other those with a given code. Events
 * keep the order of the lines.
 */
#pragma once

// The application events the web-service simulator received, read from its "EVENT" lines (of the
// running simulator, or of its output kept in a file).

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "simulatorprocess.h"

struct SimEvent
{
    int code = 0;
    QJsonObject arguments;
    QString body;
};

inline QList<SimEvent> simEventsIn(const QStringList &outputLines)
{
    QList<SimEvent> events;
    for (const QString &line : outputLines) {
        if (!line.startsWith(QLatin1String("EVENT ")))
            continue;
        // Six characters are the length of "EVENT " with its space; the JSON object follows.
        const QJsonObject all = QJsonDocument::fromJson(line.mid(6).toUtf8()).object();
        const QJsonObject form = all.value(QStringLiteral("form")).toObject();
        SimEvent event;
        // The code arrives as text inside the form. A missing or non-numeric one becomes 0, so
        // such an event is still listed.
        event.code = form.value(QStringLiteral("event")).toString().toInt();
        // The arguments are JSON packed in a string, hence the second parse; unreadable text gives
        // an empty object.
        event.arguments = QJsonDocument::fromJson(form.value(QStringLiteral("extra_data")).toString().toUtf8()).object();
        event.body = all.value(QStringLiteral("body")).toString();
        events.append(event);
    }
    return events;
}

inline QList<SimEvent> simEvents(SimulatorProcess &sim)
{
    return simEventsIn(sim.linesMatching(QRegularExpression(QStringLiteral("^EVENT "))));
}

inline QList<SimEvent> simEvents(SimulatorProcess &sim, int code)
{
    QList<SimEvent> out;
    for (const SimEvent &event : simEvents(sim)) {
        if (event.code == code)
            out.append(event);
    }
    return out;
}
