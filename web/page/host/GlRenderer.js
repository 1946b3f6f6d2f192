// Draws the game's frame (its draw list: triangles in runs of one texture) with WebGL 2.
// Vertices are eight floats in canvas pixels from the bottom-left: x y u v r g b a.
// Blending is straight alpha, as on the desktop.

const VERTEX = `#version 300 es
in vec2 aPos; in vec2 aUv; in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv; out vec4 vColor;
void main() {
  vUv = aUv; vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}`;
const FRAGMENT = `#version 300 es
precision mediump float;
in vec2 vUv; in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() { outColor = texture(uTex, vUv) * vColor; }`;

export class GlRenderer {
  // Null when the browser has no WebGL 2.
  static create(canvas) {
    const gl = canvas.getContext('webgl2', { alpha: false, antialias: false, depth: false, stencil: false,
      premultipliedAlpha: false, preserveDrawingBuffer: true });
    return gl ? new GlRenderer(canvas, gl) : null;
  }

  constructor(canvas, gl) {
    this.canvas = canvas;
    this.gl = gl;
    this.memory = null;
    this.textures = new Map();
    this.nextTexture = 1;
    this.drawMs = 0;  // time spent handing frames and textures to WebGL, for the page's figures
    const program = gl.createProgram();
    for (const [type, source] of [[gl.VERTEX_SHADER, VERTEX], [gl.FRAGMENT_SHADER, FRAGMENT]]) {
      const shader = gl.createShader(type);
      gl.shaderSource(shader, source);
      gl.compileShader(shader);
      if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(shader));
      gl.attachShader(program, shader);
    }
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(program));
    gl.useProgram(program);
    this.uScreen = gl.getUniformLocation(program, 'uScreen');
    gl.uniform1i(gl.getUniformLocation(program, 'uTex'), 0);

    this.vao = gl.createVertexArray();
    gl.bindVertexArray(this.vao);
    this.vertexBuffer = gl.createBuffer();
    this.indexBuffer = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, this.vertexBuffer);
    gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, this.indexBuffer);
    const attribute = (name, size, offset) => {
      const at = gl.getAttribLocation(program, name);
      gl.enableVertexAttribArray(at);
      gl.vertexAttribPointer(at, size, gl.FLOAT, false, 32, offset);
    };
    attribute('aPos', 2, 0);
    attribute('aUv', 2, 8);
    attribute('aColor', 4, 16);

    gl.enable(gl.BLEND);
    gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
    // Untextured runs sample one white texel.
    this.white = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, this.white);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1, 1, 0, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array([255, 255, 255, 255]));
    this.setParams(false, false);
  }

  setParams(linear, repeat) {
    const gl = this.gl;
    const filter = linear ? gl.LINEAR : gl.NEAREST;
    const wrap = repeat ? gl.REPEAT : gl.CLAMP_TO_EDGE;
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, filter);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, filter);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, wrap);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, wrap);
  }

  // Views of the module's memory, made again only when the memory grows: a frame makes none.
  heap() {
    if (!this.views || this.views.buffer !== this.memory.buffer) {
      const buffer = this.memory.buffer;
      this.views = { buffer, f32: new Float32Array(buffer), u32: new Uint32Array(buffer) };
    }
    return this.views;
  }

  imports() {
    const gl = this.gl;
    const heap = () => this.memory.buffer;
    return {
      gl_texture_create: () => {
        const id = this.nextTexture++;
        this.textures.set(id, gl.createTexture());
        gl.bindTexture(gl.TEXTURE_2D, this.textures.get(id));
        this.setParams(true, false);
        return id;
      },
      gl_texture_size: (id, w, h) => {
        const begin = performance.now();
        gl.bindTexture(gl.TEXTURE_2D, this.textures.get(id));
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
        this.drawMs += performance.now() - begin;
      },
      gl_texture_rows: (id, w, first, rows, ptr) => {
        const begin = performance.now();
        gl.bindTexture(gl.TEXTURE_2D, this.textures.get(id));
        gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, first, w, rows, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(heap(), ptr, w * rows * 4));
        this.drawMs += performance.now() - begin;
      },
      gl_texture_params: (id, linear, repeat) => {
        gl.bindTexture(gl.TEXTURE_2D, this.textures.get(id));
        this.setParams(linear !== 0, repeat !== 0);
      },
      gl_texture_delete: (id) => {
        gl.deleteTexture(this.textures.get(id));
        this.textures.delete(id);
      },
      gl_draw: (clearPtr, vertices, vertexCount, indices, indexCount, runs, runCount) => {
        const begin = performance.now();
        this.draw(clearPtr, vertices, vertexCount, indices, indexCount, runs, runCount);
        this.drawMs += performance.now() - begin;
      },
    };
  }

  draw(clearPtr, vertices, vertexCount, indices, indexCount, runs, runCount) {
    const gl = this.gl;
    const { f32, u32 } = this.heap();
    const clear = clearPtr / 4;
    gl.viewport(0, 0, this.canvas.width, this.canvas.height);
    gl.uniform2f(this.uScreen, this.canvas.width, this.canvas.height);
    gl.clearColor(f32[clear], f32[clear + 1], f32[clear + 2], 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    if (runCount === 0) return;
    gl.bufferData(gl.ARRAY_BUFFER, f32, gl.STREAM_DRAW, vertices / 4, vertexCount * 8);
    gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, u32, gl.STREAM_DRAW, indices / 4, indexCount);
    for (let i = runs / 4, end = i + runCount * 3; i < end; i += 3) {
      gl.bindTexture(gl.TEXTURE_2D, u32[i] ? this.textures.get(u32[i]) : this.white);
      gl.drawElements(gl.TRIANGLES, u32[i + 2], gl.UNSIGNED_INT, u32[i + 1] * 4);
    }
  }
}
