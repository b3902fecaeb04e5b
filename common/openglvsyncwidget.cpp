/*
 * Sets up an OpenGL state and a small shader program but draws nothing; the buffer swap in
 * waitVSync is the part other code calls. Qt runs initializeGL once the widget has a context, and
 * that sets m_initialized, which opens the way for waitVSync.
 */
#include "openglvsyncwidget.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLShaderProgram>

namespace {

// Passes position and colour through unchanged, so vertices would have to be given in clip
// coordinates.
const char *const kVertexShader = R"(#version 130
attribute highp vec4 posAttr;
attribute lowp vec4 colAttr;
varying lowp vec4 col;
void main() {
    col = colAttr;
    gl_Position = posAttr;
}
)";

const char *const kFragmentShader = R"(#version 130
varying lowp vec4 col;
void main() {
    gl_FragColor = col;
}
)";

} // namespace

OpenGLVsyncWidget::OpenGLVsyncWidget(QWidget *parent)
    : QOpenGLWidget(parent)
{
}

OpenGLVsyncWidget::~OpenGLVsyncWidget() = default;

void OpenGLVsyncWidget::initializeGL()
{
    const int w = width();
    const int h = height();

    initializeOpenGLFunctions();
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);

    // Screen coordinates with y growing downwards. The fixed-function matrices exist only in a
    // compatibility context; a context without them simply keeps its defaults.
    auto *legacy = context()->versionFunctions<QOpenGLFunctions_1_1>();
    // versionFunctions can return null, so the pointer is tested before use.
    if (legacy && legacy->initializeOpenGLFunctions()) {
        legacy->glMatrixMode(GL_PROJECTION);
        legacy->glLoadIdentity();
        legacy->glViewport(0, 0, w, h);
        legacy->glOrtho(0, w, h, 0, -100, 100);
        legacy->glMatrixMode(GL_MODELVIEW);
        legacy->glLoadIdentity();
        legacy->glDisable(GL_LIGHTING);
    } else {
        glViewport(0, 0, w, h);
        qDebug() << "OpenGLVsyncWidget: no fixed-function OpenGL, projection left at its default";
    }

    glDepthFunc(GL_NEVER);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);

    // Parented to the widget, which deletes it.
    m_program = new QOpenGLShaderProgram(this);
    const bool built = m_program->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader)
                       && m_program->addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader)
                       && m_program->link();
    // A failed build is logged and set-up goes on; attributeLocation then gives -1.
    if (!built)
        qWarning() << "OpenGLVsyncWidget: shader program not built:" << m_program->log();
    m_posAttr = m_program->attributeLocation("posAttr");
    m_colAttr = m_program->attributeLocation("colAttr");

    // The swap in waitVSync needs only the context, so a failed shader does not hold it back.
    m_initialized = true;
}

// Left empty so that Qt's repaints add no drawing.
void OpenGLVsyncWidget::paintGL()
{
}

void OpenGLVsyncWidget::waitVSync()
{
    // Before initializeGL has run there may be no context to swap.
    if (!m_initialized)
        return;
    // swapBuffers needs the context to be current, so this comes first.
    makeCurrent();
    QOpenGLContext *ctx = context();
    if (ctx && ctx->surface())
        ctx->swapBuffers(ctx->surface());
}
