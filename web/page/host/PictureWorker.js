// Decodes the game's PNG files with the browser's own decoder, away from the page's thread.
// The pixels must be the module's decoder's to the byte: straight RGBA (not premultiplied),
// no colour conversion, row 0 at the bottom. They are read back through WebGL, which keeps
// every byte; a 2D canvas would premultiply them and lose the colour of faint pixels.
let gl = null;

function setUp() {
  gl = new OffscreenCanvas(1, 1).getContext('webgl2');
  if (!gl) throw new Error('no WebGL 2 in a worker');
  gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
  gl.bindFramebuffer(gl.FRAMEBUFFER, gl.createFramebuffer());
  gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
  gl.pixelStorei(gl.PACK_ALIGNMENT, 1);
}

onmessage = async ({ data: { ticket, png } }) => {
  try {
    const bitmap = await createImageBitmap(new Blob([png], { type: 'image/png' }),
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none', imageOrientation: 'flipY' });
    if (!gl) setUp();
    const { width, height } = bitmap;
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
    bitmap.close();
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, gl.getParameter(gl.TEXTURE_BINDING_2D), 0);
    const pixels = new Uint8Array(width * height * 4);
    gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    postMessage({ ticket, pixels }, [pixels.buffer]);
  } catch (error) {
    postMessage({ ticket, error: String(error?.message ?? error) });
  }
};
