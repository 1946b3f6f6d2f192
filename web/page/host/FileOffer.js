// Hands a file the game made to the player: the phone's share sheet where the browser
// shares files (so a picture lands in the photos or a chat), else a download. The sheet
// answers later; when it fails for any reason but the player's own "cancel", the file is
// downloaded after all.

// True when the file was handed over (the sheet opened or the download started).
export function offerFile(name, bytes, { nav = globalThis.navigator, doc = globalThis.document, later = globalThis.setTimeout } = {}) {
  const type = name.endsWith('.png') ? 'image/png' : 'application/octet-stream';
  const blob = new Blob([bytes], { type });
  const download = () => {
    if (!doc?.createElement) return false;
    const url = URL.createObjectURL(blob);
    const link = doc.createElement('a');
    link.href = url;
    link.download = name;
    link.rel = 'noopener';
    link.click();
    // The browser has read the address by the time the click returns; a while later it can go.
    later(() => URL.revokeObjectURL(url), 60000);
    return true;
  };
  let file = null;
  try {
    file = new File([blob], name, { type });
  } catch {
    // No File constructor: a download needs none.
  }
  if (file && nav?.canShare?.({ files: [file] }) && nav.share) {
    nav.share({ files: [file], title: name }).catch((e) => {
      if (e?.name === 'AbortError') return;
      console.warn(`The share sheet failed (${e?.message || e}); downloading ${name} instead`);
      download();
    });
    return true;
  }
  return download();
}
