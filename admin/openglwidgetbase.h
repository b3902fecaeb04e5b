#pragma once

#include <QOpenGLFunctions>
#include <QOpenGLWidget>

class QOpenGLFunctions_2_0;
class QOpenGLShaderProgram;

// An OpenGL widget in widget pixels: the line shader (with colouring by height), the pixel
// projection and a helper that draws vertex arrays. Without a context (offscreen) nothing is set up
// and nothing is drawn.
class OpenGLWidgetBase : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT

public:
    explicit OpenGLWidgetBase(QWidget *parent = nullptr);
    ~OpenGLWidgetBase() override;

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    virtual void onResize();
    // The projection, clear colour and blending again, at the start of a paint.
    void prepareFrame();

    bool drawPrimitiveArrays(const float *vertices, const float *colours, int count, unsigned mode, float lineWidth);
    bool drawGraphDataWithAutoColor(const float *vertices, int count, unsigned mode, float lineWidth);
    // Sets the pixel rows of the range's bottom and top for the colouring by height (context current).
    void setColorRange(float minRow, float maxRow);
    // The fixed-function line stipple (one pixel in eight); nothing without those functions.
    void setLineStipple(bool on);
    bool hasProgram() const { return program != nullptr; }

    QOpenGLShaderProgram *program = nullptr;
    int posAttr = -1;
    int colAttr = -1;
    int matrix = -1;
    int delta = -1;
    int calcColor = -1;
    int minValueY = -1;
    int maxValueY = -1;

private:
    void setProjection(int w, int h);

    QOpenGLFunctions_2_0 *m_fixed = nullptr;
};
