/*
 * Each operation goes into the one call list shared with the screen framework's side, so a test
 * can check the order of calls across both.
 */
#include "fakegamehub.h"

void FakeGameHub::showTextData(QString text) { record(QStringLiteral("showTextData"), {text}); }
void FakeGameHub::closeGame() { record(QStringLiteral("closeGame")); }

void FakeGameHub::sendResetCalibration() { record(QStringLiteral("sendResetCalibration")); }

void FakeGameHub::sendGetCalibrationResult() { record(QStringLiteral("sendGetCalibrationResult")); }

bool FakeGameHub::startEegRecord(const QString &bdfPath, const QString &patient)
{
    record(QStringLiteral("startEegRecord"), {bdfPath, patient});
    // Recorded before the answer, so a refused start shows in the trace too.
    return m_recordResult;
}

void FakeGameHub::stopEegRecord() { record(QStringLiteral("stopEegRecord")); }
