#include "fakegamehub.h"

void FakeGameHub::showTextData(QString text) { record(QStringLiteral("showTextData"), {text}); }
void FakeGameHub::closeGame() { record(QStringLiteral("closeGame")); }
