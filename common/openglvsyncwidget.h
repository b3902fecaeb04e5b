#pragma once

#include <QOpenGLFunctions>
#include <QOpenGLWidget>

class QOpenGLShaderProgram;

// A content-less OpenGL widget whose buffer swap lets a flash step wait for the display's retrace,
// so that a stimulus is stamped when its cells changed on screen.
class OpenGLVsyncWidget : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT

public:
    explicit OpenGLVsyncWidget(QWidget *parent = nullptr);
    ~OpenGLVsyncWidget() override;

    // Blocks for one buffer swap once the OpenGL set-up has run; before that returns at once.
    void waitVSync();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    QOpenGLShaderProgram *m_program = nullptr;
    int m_posAttr = -1;
    int m_colAttr = -1;
    bool m_initialized = false;
};
