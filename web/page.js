// The page that plays the show: it fetches the show's module (demo.wasm) and
// packed data (demo.data) once, runs the program's main for every play with
// the command line the URL gives, and answers what the browser platform
// (src/platform/web/Page.h) asks of it: the start screen, the canvas, input,
// the frame clock and the music. The URL's parameters are the program's
// options without their dashes: ?fps=100&frames=128,1501&until=1501 runs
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

  // Sound: one AudioContext for the page, made (or let sound) by a click.
  const music = {
    context: null,
    gain: null,
    buffer: null,
    source: null,
    loop: false,
    started: false,
    playing: false,
    offset: 0,     // seconds into the music where the source started
    startedAt: 0,  // the context's time then
    volume: 1,

    Output() {
      if (!this.context) {
        this.context = new AudioContext();
        this.gain = this.context.createGain();
        this.gain.connect(this.context.destination);
      }
      this.gain.gain.value = this.volume;
      return this.context;
    },
    Unlock() {
      const context = this.Output();
      if (context.state === 'suspended') context.resume();
    },
    async Decode(bytes) {
      this.Stop();
      this.buffer = await this.Output().decodeAudioData(bytes);
    },
    Start(offset) {
      this.Halt();
      const source = this.context.createBufferSource();
      source.buffer = this.buffer;
      source.loop = this.loop;
      source.connect(this.gain);
      source.onended = () => {
        if (this.source === source) this.playing = false;
      };
      source.start(0, offset);
      this.source = source;
      this.offset = offset;
      this.startedAt = this.context.currentTime;
      this.started = this.playing = true;
    },
    Halt() {
      if (!this.source) return;
      const source = this.source;
      this.source = null;
      source.onended = null;
      source.stop();
      source.disconnect();
    },
    Position() {
      if (!this.buffer) return -1;
      if (!this.playing) return this.offset;
      const played = this.offset + this.context.currentTime - this.startedAt;
      const length = this.buffer.duration;
      return this.loop ? played % length : Math.min(played, length);
    },
    Play(loop) {
      if (!this.buffer) return false;
      this.loop = loop;
      this.Start(0);
      return true;
    },
    Pause() {
      if (!this.playing) return false;
      this.offset = this.Position();
      this.Halt();
      this.playing = false;
      return true;
    },
    Resume(restart) {
      if (!this.buffer) return false;
      const ended = !this.playing && this.offset >= this.buffer.duration;
      if (!this.started || restart || ended) {
        this.Start(0);
      } else if (!this.playing) {
        this.Start(this.offset);
      }
      return true;
    },
    Seek(seconds) {
      if (!this.started) return false;
      const at = Math.min(Math.max(seconds, 0), this.buffer.duration);
      if (this.playing) {
        this.Start(at);
      } else {
        this.offset = at;
      }
      return true;
    },
    SetVolume(volume) {
      this.volume = volume;
      if (this.gain) this.gain.gain.value = volume;
    },
    Stop() {
      this.Halt();
      this.buffer = null;
      this.started = this.playing = false;
      this.offset = 0;
    },
  };

  // Keys as the window system the show was written for numbers them.
  const kNamedKeys = {
    Enter: 0x0D, Escape: 0x1B, ' ': 0x20, PageUp: 0x21, PageDown: 0x22,
    Home: 0x24, ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27,
    ArrowDown: 0x28,
  };
  function VirtualKey(event) {
    if (event.key in kNamedKeys) return kNamedKeys[event.key];
    if (event.key.length !== 1) return 0;
    const code = event.key.toUpperCase().charCodeAt(0);
    return code < 0x100 ? code : 0;
  }

  const kKey = 1, kPointer = 2, kClose = 3;
  const input = [];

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
            // Inside the click: the browser lets sound play and the page go
            // full screen only now.
            report.times.click = performance.now();
            music.Unlock();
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
      musicLength: () => (music.buffer ? music.buffer.duration : -1),
      musicPosition: () => music.Position(),
      seekMusic: (seconds) => music.Seek(seconds),
      setVolume: (volume) => music.SetVolume(volume),
    };
  }

  window.addEventListener('keydown', (event) => {
    if (report.state !== 'playing') return;
    input.push({kind: kKey, key: VirtualKey(event), alt: event.altKey});
    event.preventDefault();
  });
  canvas.addEventListener('pointermove', () => {
    if (report.state === 'playing') input.push({kind: kPointer, key: 0});
  });
  window.addEventListener('pagehide', () => {
    if (report.state === 'playing') input.push({kind: kClose, key: 0});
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
      preRun: [(module) => {
        // The program looks for a display as on the desktop: the page is one.
        module.ENV.DISPLAY = 'page';
      }],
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
