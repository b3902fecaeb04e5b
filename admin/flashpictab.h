#pragma once

#include "basetab.h"

namespace Ui {
class FlashPicTab;
}

// The picture a flashed cell shows in place of its caption, its inset and its coloured overlay.
class FlashPicTab : public BaseTab
{
    Q_OBJECT
public:
    explicit FlashPicTab(QWidget *parent = nullptr);
    ~FlashPicTab() override;

    void updateLanguage();

public slots:
    void updateColorScheme(WorkScheme schm, int schmNum) override;

protected:
    void setConfig(ProgramConfig &conf) override;

private slots:
    void on_pushButtonColorOverlayFlashPicture_clicked();
    void on_pushButtonStimulPicture_clicked();
    void on_spinBoxFlashPictureMargins_valueChanged(int value);
    void on_spinBoxFlashPictureOverlayOpacity_valueChanged(int value);
    void on_checkBoxUseFlashPicture_stateChanged(int state);

private:
    void fill(const WorkScheme &scheme);

    Ui::FlashPicTab *ui;
};
