// The real backend of the GL layer: each call forwards to OpenGL or freeglut.
#include "graphics/gl_layer.h"

#include <cstdarg>
#include <cstdio>

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glx.h>

namespace gl {

// Each layer Enum is passed to GL unchanged, so its values must be the GL constants themselves.
void begin(Enum mode) { glBegin(mode); }
void end() { glEnd(); }
void tex_coord(float u, float v) { glTexCoord2f(u, v); }
void vertex(float x, float y, float z) { glVertex3f(x, y, z); }
void normal(float x, float y, float z) { glNormal3f(x, y, z); }
void color3ub(std::uint8_t r, std::uint8_t g, std::uint8_t b) { glColor3ub(r, g, b); }
void color4ub(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) { glColor4ub(r, g, b, a); }
void array_element(int index) { glArrayElement(index); }

void enable_client_state(Enum array) { glEnableClientState(array); }
// Stride 0 means tightly packed data: three floats per vertex here and two per texture coordinate
// below. The arrays must stay alive for as long as array_element reads them.
void vertex_pointer(const float* xyz) { glVertexPointer(3, GL_FLOAT, 0, xyz); }
void tex_coord_pointer(const float* uv) { glTexCoordPointer(2, GL_FLOAT, 0, uv); }

void enable(Enum cap) { glEnable(cap); }
void disable(Enum cap) { glDisable(cap); }
void blend_func(Enum source, Enum destination) { glBlendFunc(source, destination); }
void shade_model(Enum mode) { glShadeModel(mode); }
void depth_func(Enum func) { glDepthFunc(func); }
void front_face(Enum mode) { glFrontFace(mode); }
// Modulate multiplies each texel by the current colour, which is how a color3ub call before
// drawing tints or darkens a textured square.
void tex_env_modulate() { glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE); }
void clear_color(float r, float g, float b, float a) { glClearColor(r, g, b, a); }
void clear(Enum mask) { glClear(mask); }
void viewport(int x, int y, int width, int height) { glViewport(x, y, width, height); }
void scissor(int x, int y, int width, int height) { glScissor(x, y, width, height); }
void matrix_mode(Enum mode) { glMatrixMode(mode); }
void load_identity() { glLoadIdentity(); }
void ortho(double left, double right, double bottom, double top, double near_z, double far_z) {
    glOrtho(left, right, bottom, top, near_z, far_z);
}
void flush() { glFlush(); }

unsigned int gen_texture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return name;
}
void delete_texture(unsigned int name) { glDeleteTextures(1, &name); }
void bind_texture(unsigned int name) { glBindTexture(GL_TEXTURE_2D, name); }
void unpack_alignment(int bytes) { glPixelStorei(GL_UNPACK_ALIGNMENT, bytes); }
// Mip level 0, no border, one byte per channel. Rows are read with whatever alignment
// unpack_alignment last set.
void tex_image(Enum internal_format, int width, int height, Enum format, const void* pixels) {
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal_format), width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
}
void tex_parameter(Enum name, Enum value) { glTexParameteri(GL_TEXTURE_2D, name, static_cast<GLint>(value)); }

// Pack alignment 1 leaves no padding between rows, so rgba must hold exactly width × height × 4
// bytes. Reading the back buffer gives the frame being drawn, before it is swapped.
void read_pixels(int x, int y, int width, int height, std::uint8_t* rgba) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

namespace {
Error_Callback toolkit_error_handler = nullptr;

// freeglut reports fatal errors (no display, say) here and exits if we return,
// so hand them to the game, which ends the process with its own message.
void On_Toolkit_Error(const char* format, va_list args) {
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    // Window_Open_Failed ends the process. If a handler returned instead, freeglut would go on to
    // exit by itself.
    if (toolkit_error_handler != nullptr) toolkit_error_handler();
}
}  // namespace

int create_window(const char* program_name, const char* title, int x, int y, int width, int height,
                  Error_Callback on_error) {
    toolkit_error_handler = on_error;
    // The handler is set before glutInit because glutInit is where the display is opened, and that
    // is the failure it must catch.
    glutInitErrorFunc(On_Toolkit_Error);
    // Kept static so the argument array given to glutInit outlives this call. A name longer than
    // 63 characters is cut short.
    static char name_storage[64] = {};
    int i = 0;
    for (; program_name[i] != '\0' && i < 63; ++i) name_storage[i] = program_name[i];
    name_storage[i] = '\0';
    static char* argv[] = {name_storage, nullptr};
    int argc = 1;
    glutInit(&argc, argv);
    // Double buffering matches swap_buffers, and the depth buffer backs the depth test set at
    // start-up.
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(width, height);
    glutInitWindowPosition(x, y);
    // Keep running our own exit path when the window is closed by the user.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_EXIT);
    // Game_Main treats a zero return as a failure to open the window.
    return glutCreateWindow(title);
}

int current_window() { return glutGetWindow(); }
// The toolkit draws through GLX, whose current drawable is the X window itself.
unsigned long native_window() { return glXGetCurrentDrawable(); }
void full_screen() { glutFullScreen(); }
void swap_buffers() { glutSwapBuffers(); }
void register_callbacks(Idle_Callback idle, Reshape_Callback reshape, Display_Callback display) {
    // The idle callback runs whenever no events are waiting, so each pass of the loop draws one
    // game frame.
    glutIdleFunc(idle);
    glutReshapeFunc(reshape);
    glutDisplayFunc(display);
}
// With the close action set to exit, this call never returns.
void main_loop() { glutMainLoop(); }

}  // namespace gl
