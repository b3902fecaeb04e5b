/*
 * Sets up OpenGL state and one line shader, then draws vertex arrays given in widget pixels with
 * the origin at the top left. Initialisation resolves the functions, builds the program and looks
 * up its locations; resizing renews the viewport and pixel matrix. Drawing goes through
 * drawPrimitiveArrays, with drawGraphDataWithAutoColor switching the shader's colour source around
 * that call. A null program marks a failed or absent setup and makes the drawing calls return
 * false. The GL calls need this widget's context to be current.
 */
#include "openglwidgetbase.h"

#include <QMatrix4x4>
#include <QOpenGLContext>
#include <QOpenGLFunctions_2_0>
#include <QOpenGLShaderProgram>

namespace {

// Colouring by height runs from hue 0 at maxValueY to about 0.71 at minValueY. Rows grow
// downwards, so the bottom row minValueY is the larger number: with 300 and 100, d is 200, s is
// 1.275, and row 200 gives (255 - 127.5) * 0.002778, about 0.35. A range with d at or below zero
// uses s = 1 and avoids the division. The vector stands left of the matrix, which works unchanged
// because the matrix is diagonal.
const char *const VertexShader = R"(#version 130
in vec2 posAttr;
in vec3 colAttr;
uniform mat4 matrix;
uniform vec4 delta;
uniform bool calcColor;
uniform float minValueY;
uniform float maxValueY;
out vec3 col;

vec3 hsvToRgb(float h, float s, float v)
{
    vec3 k = clamp(abs(mod(h * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
    return v * mix(vec3(1.0), k, s);
}

void main()
{
    if (calcColor) {
        float d = minValueY - maxValueY;
        float s = d > 0.0 ? 255.0 / d : 1.0;
        float hue = (255.0 - s * (minValueY - posAttr.y)) * 0.002778;
        col = hsvToRgb(hue, 0.95, 0.95);
    } else {
        col = colAttr;
    }
    gl_Position = vec4(posAttr, 0.0, 1.0) * matrix + delta;
}
)";

const char *const FragmentShader = R"(#version 130
in vec3 col;
out vec4 fragColor;
void main()
{
    fragColor = vec4(col, 1.0);
}
)";

// Scales pixels to a span of two clip units and flips y; the shader's delta then moves the origin
// to the top left. At 800 by 600, pixel (400, 150) becomes (1, -0.5) and, with delta (-1, 1), ends
// at (0, 0.5). A zero side gives scale 0 instead of a division by zero.
QMatrix4x4 pixelMatrix(int w, int h)
{
    QMatrix4x4 m;
    m(0, 0) = w == 0 ? 0.0f : 2.0f / float(w);
    m(1, 1) = h == 0 ? 0.0f : -2.0f / float(h);
    return m;
}

} // namespace

OpenGLWidgetBase::OpenGLWidgetBase(QWidget *parent)
    : QOpenGLWidget(parent)
{
}

OpenGLWidgetBase::~OpenGLWidgetBase()
{
    // Deleting the program needs its context current, so this happens here, before the base class
    // tears the context down. Without a context, a remaining program is left to its QObject
    // parent.
    if (program && context()) {
        makeCurrent();
        delete program;
        program = nullptr;
        doneCurrent();
    }
}

void OpenGLWidgetBase::setProjection(int w, int h)
{
    if (m_fixed) {
        m_fixed->glViewport(0, 0, w, h);
        m_fixed->glMatrixMode(GL_PROJECTION);
        m_fixed->glLoadIdentity();
        m_fixed->glOrtho(0, w, h, 0, -100, 100);
        m_fixed->glMatrixMode(GL_MODELVIEW);
        m_fixed->glLoadIdentity();
    } else {
        glViewport(0, 0, w, h);
    }
}

void OpenGLWidgetBase::initializeGL()
{
    // Has to come before the first gl call, since it resolves the entry points those calls go
    // through.
    initializeOpenGLFunctions();
    // The fixed-function projection and stipple exist on the default compatibility context only.
    m_fixed = context()->versionFunctions<QOpenGLFunctions_2_0>();
    if (m_fixed && !m_fixed->initializeOpenGLFunctions())
        m_fixed = nullptr;
    glClearColor(0, 0, 0, 0);
    setProjection(width(), height());
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    auto *shader = new QOpenGLShaderProgram(this);
    if (!shader->addShaderFromSourceCode(QOpenGLShader::Vertex, VertexShader)
        || !shader->addShaderFromSourceCode(QOpenGLShader::Fragment, FragmentShader) || !shader->link()) {
        qWarning("Strip chart shader not built: %s", qPrintable(shader->log()));
        delete shader;
        return;
    }
    // Assigned only after a successful link, so code that finds a non-null program can rely on the
    // locations having been looked up.
    program = shader;
    posAttr = program->attributeLocation("posAttr");
    colAttr = program->attributeLocation("colAttr");
    matrix = program->uniformLocation("matrix");
    delta = program->uniformLocation("delta");
    calcColor = program->uniformLocation("calcColor");
    minValueY = program->uniformLocation("minValueY");
    maxValueY = program->uniformLocation("maxValueY");
    program->bind();
    // Uniform values stay with the program between binds, so delta is set once here while the
    // matrix is set again on each resize.
    program->setUniformValue(delta, QVector4D(-1, 1, 0, 0));
    program->setUniformValue(calcColor, false);
    program->setUniformValue(matrix, pixelMatrix(width(), height()));
    program->release();
}

void OpenGLWidgetBase::resizeGL(int w, int h)
{
    setProjection(w, h);
    if (program) {
        program->bind();
        program->setUniformValue(matrix, pixelMatrix(w, h));
        program->release();
    }
    // Runs last, so an override already finds the new viewport and matrix in place.
    onResize();
}

void OpenGLWidgetBase::paintGL()
{
}

// Sets the clear colour but does not clear. The shader's uniforms are untouched, as they belong to
// the program and not to the context state restored here.
void OpenGLWidgetBase::prepareFrame()
{
    // A QPainter over the previous picture may have left its own state behind.
    glClearColor(0, 0, 0, 0);
    setProjection(width(), height());
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void OpenGLWidgetBase::onResize()
{
}

void OpenGLWidgetBase::setColorRange(float minRow, float maxRow)
{
    if (!program)
        return;
    program->bind();
    program->setUniformValue(minValueY, minRow);
    program->setUniformValue(maxValueY, maxRow);
    program->release();
}

void OpenGLWidgetBase::setLineStipple(bool on)
{
    if (!m_fixed)
        return;
    if (on) {
        m_fixed->glEnable(GL_LINE_STIPPLE);
        // Bits 0 and 8 of the 16-bit pattern are set and factor 1 gives each bit one pixel, so
        // pixels 0, 8, 16 and so on are drawn. The stipple stays on for later lines until it is
        // switched off.
        m_fixed->glLineStipple(1, 0x0101);
    } else {
        m_fixed->glDisable(GL_LINE_STIPPLE);
    }
}

// The arrays are tightly packed client memory, two floats per vertex and three per colour, and
// must stay valid until glDrawArrays has read them. No array buffer may be bound, or the pointers
// would be taken as offsets into it.
bool OpenGLWidgetBase::drawPrimitiveArrays(const float *vertices, const float *colours, int count, unsigned mode,
                                           float lineWidth)
{
    if (!program || count <= 0)
        return false;
    program->bind();
    glLineWidth(lineWidth);
    glVertexAttribPointer(GLuint(posAttr), 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glEnableVertexAttribArray(GLuint(posAttr));
    if (colours && colAttr >= 0) {
        glVertexAttribPointer(GLuint(colAttr), 3, GL_FLOAT, GL_FALSE, 0, colours);
        glEnableVertexAttribArray(GLuint(colAttr));
    }
    glDrawArrays(GLenum(mode), 0, count);
    glDisableVertexAttribArray(GLuint(posAttr));
    if (colours && colAttr >= 0)
        glDisableVertexAttribArray(GLuint(colAttr));
    program->release();
    // GL keeps an error until it is read, so false can also stem from a call made before this
    // draw.
    return glGetError() == GL_NO_ERROR;
}

bool OpenGLWidgetBase::drawGraphDataWithAutoColor(const float *vertices, int count, unsigned mode, float lineWidth)
{
    if (!program)
        return false;
    program->bind();
    program->setUniformValue(calcColor, true);
    const bool ok = drawPrimitiveArrays(vertices, nullptr, count, mode, lineWidth);
    // drawPrimitiveArrays released the program, and setting a uniform needs it bound again.
    // Without the reset, later draws would ignore their colour arrays.
    program->bind();
    program->setUniformValue(calcColor, false);
    program->release();
    return ok;
}
