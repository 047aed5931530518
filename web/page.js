// The page that plays the show: it fetches the show's module (demo.wasm) and
// packed data (demo.data) once, runs the program's main for every play with
// the command line the URL gives, and answers what the browser platform
// (src/platform/web/Page.h) asks of it: the start screen, the canvas, input,
// the frame clock, the music and the player's state for the control bar
// (controls.js). The URL's parameters are the program's options without
// their dashes: ?fps=100&frames=128,1501&until=1501 runs
// `demo --fps 100 --frames 128,1501 --out /frames --until 1501`; the frames
// written are offered as PNG files when the show has ended.
'use strict';

(function () {
  const kFrameFolder = '/frames';

  const element = (id) => document.getElementById(id);
  const stage = element('stage');
  const canvas = element('show');

  // What tests and curious viewers may read: the page's state ('loading',
  // 'asking', 'playing', 'ended'), and of the last play the program's
  // output, when things happened (performance.now() milliseconds: the
  // answer's click, the first picture shown and the show's first frame, the
  // music decoded, the end), the frames presented, the module's memory at
  // the end and the exit code; `loaded` is when the module and the data had
  // arrived.
  const report = {
    state: 'loading',
    loaded: null,
    stdout: [],
    stderr: [],
    times: {},
    presents: 0,
    memoryBytes: 0,
    exitCode: null,
    frames: {},  // name: PNG bytes as base64, once the show has ended
  };
  window.showReport = report;
  // Where the music plays now, in seconds (-1 without music).
  window.showMusicPosition = () => music.Position();

  // The program's arguments for the URL's parameters.
  function CommandLine(search) {
    const args = [];
    let out = false;
    for (const [name, value] of new URLSearchParams(search)) {
      args.push('--' + name);
      if (value !== '') args.push(value);
      out = out || name === 'out';
    }
    if (args.includes('--frames') && !out) args.push('--out', kFrameFolder);
    return args;
  }

  function Show(text) {
    const messages = element('messages');
    messages.hidden = false;
    messages.textContent += text + '\n';
  }

  // Bytes of a file next to the page, with progress shown.
  async function Fetch(name, shown) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(name + ': ' + response.statusText);
    const total = Number(response.headers.get('Content-Length')) || 0;
    const reader = response.body.getReader();
    const parts = [];
    let received = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      parts.push(value);
      received += value.length;
      if (shown && total) {
        element('progress').textContent =
            'Loading ' + Math.floor(100 * received / total) + ' %';
      }
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes.buffer;
  }

  // Sound: the browser's media player on the music file's bytes, which it
  // decodes as it plays (a blob URL in memory; nothing is fetched again).
  const music = {
    audio: null,
    url: null,
    started: false,
    volume: 1,

    async Decode(bytes) {
      this.Stop();
      this.url = URL.createObjectURL(new Blob([bytes], {type: 'audio/mpeg'}));
      const audio = new Audio();
      audio.preload = 'auto';
      audio.volume = this.volume;
      await new Promise((resolve, reject) => {
        audio.oncanplaythrough = resolve;
        audio.onerror = () => reject(new Error(
            audio.error ? audio.error.message || 'cannot decode the music'
                        : 'cannot decode the music'));
        audio.src = this.url;
      });
      audio.oncanplaythrough = audio.onerror = null;
      this.audio = audio;
    },
    // Sound may only start after a click or a key: a refused start waits
    // for one.
    Start() {
      this.started = true;
      this.audio.play().catch(() => {
        const retry = () => {
          if (this.audio && this.started && this.audio.paused) {
            this.audio.play().catch(() => {});
          }
        };
        window.addEventListener('pointerdown', retry, {once: true});
        window.addEventListener('keydown', retry, {once: true});
      });
    },
    Play(loop) {
      if (!this.audio) return false;
      this.audio.loop = loop;
      this.audio.currentTime = 0;
      this.Start();
      return true;
    },
    Pause() {
      if (!this.audio || this.audio.paused) return false;
      this.audio.pause();
      return true;
    },
    Resume(restart) {
      if (!this.audio) return false;
      if (!this.started || restart || this.audio.ended) {
        this.audio.currentTime = 0;
      }
      this.Start();
      return true;
    },
    Seek(seconds) {
      if (!this.audio || !this.started) return false;
      this.audio.currentTime =
          Math.min(Math.max(seconds, 0), this.audio.duration);
      return true;
    },
    Position() {
      return this.audio ? this.audio.currentTime : -1;
    },
    Length() {
      return this.audio ? this.audio.duration : -1;
    },
    SetVolume(volume) {
      this.volume = volume;
      if (this.audio) this.audio.volume = volume;
    },
    Stop() {
      if (this.audio) {
        this.audio.pause();
        this.audio.removeAttribute('src');
        this.audio.load();
        this.audio = null;
      }
      if (this.url) URL.revokeObjectURL(this.url);
      this.url = null;
      this.started = false;
    },
  };

  // The kinds of input records, as the module reads them
  // (src/platform/win/PageInput.h).
  const kKey = 1, kPointer = 2, kClose = 3, kSeek = 4, kVolume = 5;
  const input = [];

  // The control bar over the canvas (controls.js): its controls hand the
  // module the same input as the keys, and it shows the player's state.
  const Send = (record) => {
    if (report.state === 'playing') input.push(record);
  };
  const controls = ShowControls({
    stage,
    playing: () => report.state === 'playing',
    key: (name) => Send({kind: kKey, key: name, alt: false, repeat: false}),
    seek: (clock) => Send({kind: kSeek, value: clock}),
    volume: (percent) => Send({kind: kVolume, value: percent}),
  });

  function FullScreen(on) {
    if (on && !document.fullscreenElement) {
      stage.requestFullscreen()
          .then(() => {
            // Escape then reaches the show, as a key; the browser leaves full
            // screen when it is held.
            if (navigator.keyboard && navigator.keyboard.lock) {
              return navigator.keyboard.lock(['Escape']);
            }
          })
          .catch(() => {});
    } else if (!on && document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    }
  }

  // What the module's platform calls (see Page.h).
  function PageCalls() {
    const frameTurn = new MessageChannel();
    let turnWaiting = null;
    frameTurn.port1.onmessage = () => {
      const resume = turnWaiting;
      turnWaiting = null;
      if (resume) resume();
    };
    return {
      ask(text) {
        report.state = 'asking';
        element('question').textContent = text;
        element('progress').textContent = '';
        const yes = element('yes');
        const no = element('no');
        yes.disabled = no.disabled = false;
        element('start').hidden = false;
        return new Promise((resolve) => {
          const answer = (fullScreen) => {
            // Inside the click: the browser lets the page go full screen
            // and, from now on, play sound.
            report.times.click = performance.now();
            if (fullScreen) FullScreen(true);
            yes.disabled = no.disabled = true;
            yes.onclick = no.onclick = null;
            element('start').hidden = true;
            report.state = 'playing';
            resolve(fullScreen);
          };
          yes.onclick = () => answer(true);
          no.onclick = () => answer(false);
        });
      },
      tell(caption, text) {
        Show(caption + ' ' + text);
      },
      openWindow(title, fullScreen) {
        document.title = title;
        element('start').hidden = true;
        canvas.hidden = false;
        report.state = 'playing';
        if (fullScreen) FullScreen(true);
      },
      setFullScreen(on) {
        FullScreen(on);
      },
      showWindow(shown) {
        const was = !canvas.hidden;
        canvas.hidden = !shown;
        return was;
      },
      setTitle(title) {
        document.title = title;
      },
      showCursor(shown) {
        canvas.style.cursor = shown ? '' : 'none';
      },
      takeInput() {
        return input.shift() || null;
      },
      yield(vsync) {
        const presents = ++report.presents;
        if (presents === 1) report.times.firstPresent = performance.now();
        if (presents === 2) report.times.firstShowFrame = performance.now();
        // A hidden page gets no animation frames: it runs on unseen.
        if (vsync && !document.hidden) {
          return new Promise((resolve) => requestAnimationFrame(() => resolve()));
        }
        return new Promise((resolve) => {
          turnWaiting = resolve;
          frameTurn.port2.postMessage(0);
        });
      },
      screenSize() {
        return [screen.width, screen.height];
      },
      async decodeMusic(bytes) {
        report.times.musicDecodeStart = performance.now();
        await music.Decode(bytes);
        report.times.musicDecoded = performance.now();
      },
      playMusic: (loop) => music.Play(loop),
      stopMusic: () => music.Stop(),
      pauseMusic: () => music.Pause(),
      resumeMusic: (restart) => music.Resume(restart),
      musicLength: () => music.Length(),
      musicPosition: () => music.Position(),
      seekMusic: (seconds) => music.Seek(seconds),
      setVolume: (volume) => music.SetVolume(volume),
      playerState: (state) => controls.PlayerState(state),
    };
  }

  // Keys go to the module by their KeyboardEvent.key names; which of them
  // the show hears is the module's to decide.
  window.addEventListener('keydown', (event) => {
    if (report.state !== 'playing') return;
    input.push({kind: kKey, key: event.key, alt: event.altKey,
                repeat: event.repeat});
    // While the show plays, keys are the show's (no scrolling, no search as
    // you type); the browser keeps its function keys (reload, full screen)
    // and its shortcuts with Ctrl.
    const functionKey = /^F[0-9]+$/.test(event.key);
    if (!functionKey && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
    }
  });
  canvas.addEventListener('pointermove', () => {
    if (report.state === 'playing') input.push({kind: kPointer});
  });
  window.addEventListener('pagehide', () => {
    if (report.state === 'playing') input.push({kind: kClose});
  });

  // Runs main as the page's command line says; its exit code, when the
  // show has ended (the module yields to the browser meanwhile).
  function RunMain(module, args) {
    const argv = ['demo'].concat(args).map((text) => {
      const size = module.lengthBytesUTF8(text) + 1;
      const pointer = module._malloc(size);
      module.stringToUTF8(text, pointer, size);
      return pointer;
    });
    const table = module._malloc(4 * (argv.length + 1));
    module.HEAPU32.set(argv.concat([0]), table >> 2);
    return module.ccall('main', 'number', ['number', 'number'],
                        [argv.length, table], {async: true});
  }

  function Base64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }

  // The frames the show wrote, as links and in the report.
  function OfferFrames(module, folder) {
    const list = element('frames');
    list.textContent = '';
    let names = [];
    try {
      names = module.FS.readdir(folder).filter((name) => name.endsWith('.png'));
    } catch (error) {
      return;  // none written
    }
    for (const name of names.sort()) {
      const bytes = module.FS.readFile(folder + '/' + name);
      report.frames[name] = Base64(bytes);
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
      link.download = name;
      link.textContent = name;
      const item = document.createElement('li');
      item.appendChild(link);
      list.appendChild(item);
    }
  }

  function Ended(exitCode) {
    report.exitCode = exitCode;
    report.times.ended = performance.now();
    music.Stop();
    controls.Ended();
    FullScreen(false);
    canvas.hidden = true;
    element('start').hidden = true;
    element('ended').hidden = false;
    report.state = 'ended';
  }

  async function Play(wasm, data) {
    report.state = 'loading';
    report.stdout = [];
    report.stderr = [];
    report.times = {};
    report.presents = 0;
    input.length = 0;
    report.frames = {};
    report.exitCode = null;
    element('ended').hidden = true;
    element('messages').hidden = true;
    element('messages').textContent = '';
    const args = CommandLine(location.search);
    const outAt = args.indexOf('--out');
    const module = await createShow({
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      page: PageCalls(),
      print: (line) => report.stdout.push(line),
      printErr: (line) => {
        report.stderr.push(line);
        console.error(line);
      },
    });
    let exitCode = 1;
    try {
      exitCode = await RunMain(module, args);
    } catch (error) {
      Show('The show stopped: ' + error);
      console.error(error);
    }
    OfferFrames(module, outAt >= 0 ? args[outAt + 1] : kFrameFolder);
    report.memoryBytes = module.HEAPU8.length;
    Ended(exitCode);
  }

  async function Load() {
    const [wasm, data] = await Promise.all(
        [Fetch('demo.wasm', false), Fetch('demo.data', true)]);
    report.loaded = performance.now();
    element('again').onclick = () => Play(wasm, data);
    await Play(wasm, data);
  }

  Load().catch((error) => {
    Show('The show cannot be loaded: ' + error);
    console.error(error);
  });
})();
