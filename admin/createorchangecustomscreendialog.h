#pragma once

#include <QDialog>

#include <memory>

#include "customscreeninfo.h"

class Ui_CreateOrChangeCustomScreenDialog;

// The screen settings dialog of the custom screen designer: a new screen's name and grid (creation
// mode), or the current screen's grid (change mode). While the numbers are edited it keeps the cells
// small enough for the grid to fit the 1920 x 1080 canvas with gaps of 50, and it refuses a grid
// whose cells would overlap. The receiver of ScreenSelected clears *ok to keep the dialog open.
class CreateOrChangeCustomScreenDialog : public QDialog
{
    Q_OBJECT
public:
    CreateOrChangeCustomScreenDialog(CustomScreenInfo info, bool isCreation, QWidget *parent);
    ~CreateOrChangeCustomScreenDialog() override;

    // Whether `count` cells of `size` between two offsets overlap within `extent`: the gaps,
    // (extent - 2 offset - count x size) / (count - 1), below 0.
    static bool cellsOverlap(int extent, int offset, int count, int size);

    Ui_CreateOrChangeCustomScreenDialog *form() const { return ui.get(); }

signals:
    void ScreenSelected(CustomScreenInfo info, bool isCreation, bool *ok);

public slots:
    void on_pb_Create_clicked();
    void on_pb_Cancel_clicked();
    void UpdateMatrixBounds(int);
    void OnNameValidationFailed();

private:
    std::unique_ptr<Ui_CreateOrChangeCustomScreenDialog> ui;
    bool m_isCreation;
    bool m_updatingBounds = false;
};
