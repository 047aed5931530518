// The page that plays the show: it fetches the show's module (demo.js and
// demo.wasm, compiled as it arrives) once, runs the program's main for every
// play with the command line the URL gives, and answers what the browser
// platform (src/platform/web/Page.h) asks of it: the start screen, the
// show's data, the canvas, input, the frame clock, the music and the
// player's state for the control bar (controls.js). The question is asked as
// soon as the module is there; the data (demo.data, a gzip-compressed tar
// archive of the data folder) arrives behind it, its progress shown, and the
// show's window opens once it is in the module's file system. The music is
// no part of it: the browser streams demo.mp3 from beside the page as it
// plays. The URL's parameters are the program's options without their
// dashes: ?fps=100&frames=128,1501&until=1501 runs
// `demo --fps 100 --frames 128,1501 --out /frames --until 1501`; the frames
// written are offered as PNG files when the show has ended. The browser may
// lose the canvas's WebGL context (a GPU reset): the show goes on and draws
// again once it is restored; when it is not, the play ends and the page says
// why.
'use strict';

(function () {
  const kFrameFolder = '/frames';

  const element = (id) => document.getElementById(id);
  const stage = element('stage');
  let canvas = element('show');

  // What tests and curious viewers may read: the page's state ('loading',
  // 'asking', 'playing', 'ended'); when the module and the data had arrived
  // (performance.now() milliseconds); and of the last play the program's
  // output, when things happened (the question asked, the answer's click,
  // the first picture shown and the show's first frame, the end), the frames
  // presented, the music's stalls (the stream waiting for its bytes), the
  // module's memory at the end and the exit code.
  const report = {
    state: 'loading',
    loaded: null,
    dataArrived: null,
    stdout: [],
    stderr: [],
    times: {},
    presents: 0,
    musicStalls: 0,
    memoryBytes: 0,
    exitCode: null,
    frames: {},  // name: PNG bytes as base64, once the show has ended
  };
  window.showReport = report;
  // The music as it sounds: the element's position in seconds (-1 without
  // music), whether it plays, and where the show's player has put it.
  window.showMusic = () => music.State();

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

  // What the page says of an error: a failed fetch or a stream that broke
  // off names no cause of its own.
  function Reason(error) {
    return error instanceof TypeError ? 'the connection failed'
                                      : String(error.message || error);
  }

  // Runs `task` until it succeeds: a failure is said on the page, in place
  // of the progress, with a button that tries again. The promise settles only with success.
  function Attempt(task, what) {
    return new Promise((resolve) => {
      const run = () => {
        element('failed').hidden = true;
        task().then(resolve, (error) => {
          element('progress').hidden = true;
          element('failure').textContent = what + ' (' + Reason(error) + ').';
          element('failed').hidden = false;
          element('retry').onclick = run;
        });
      };
      run();
    });
  }

  function Refused(response) {
    return new Error(response.url.split('/').pop() + ': ' + response.status +
                     ' ' + response.statusText);
  }

  // The show's script, which defines createShow.
  function LoadScript(source) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = source;
      script.onload = resolve;
      script.onerror = () => {
        script.remove();
        reject(new Error(source + ' did not arrive'));
      };
      document.head.appendChild(script);
    });
  }

  // The show's compiled code. Compiled as its bytes arrive when the server
  // names them as WebAssembly (as static hosts do), else once they all have.
  async function CompileModule() {
    const response = await fetch('demo.wasm');
    if (!response.ok) throw Refused(response);
    const type = response.headers.get('Content-Type') || '';
    if (WebAssembly.compileStreaming && type.startsWith('application/wasm')) {
      return WebAssembly.compileStreaming(response);
    }
    return WebAssembly.compile(await response.arrayBuffer());
  }

  // The script and the compiled module, fetched side by side.
  async function LoadModule() {
    const script =
        typeof createShow === 'function' ? null : LoadScript('demo.js');
    const compiled = CompileModule();
    // Neither failure goes unhandled while the other is awaited.
    compiled.catch(() => {});
    await script;
    return compiled;
  }

  function Megabytes(bytes) {
    return (bytes / 1e6).toFixed(1);
  }

  function ShowProgress(received, total) {
    const progress = element('progress');
    progress.hidden = false;
    progress.textContent = 'Loading the show: ' + Megabytes(received) +
        (total ? ' of ' + Megabytes(total) + ' MB (' +
                     Math.floor(100 * received / total) + ' %)'
               : ' MB');
  }

  // The files of a ustar archive as web/PackData.cmake writes it: each a
  // 512-byte header (name, size in octal, type) and its bytes padded to 512;
  // two empty blocks end it. Folders come as entries of their own.
  function Unpack(archive) {
    const decoder = new TextDecoder();
    const field = (at, length) => {
      const bytes = archive.subarray(at, at + length);
      const end = bytes.indexOf(0);
      return decoder.decode(end < 0 ? bytes : bytes.subarray(0, end));
    };
    const entries = [];
    for (let at = 0; at + 512 <= archive.length;) {
      const name = field(at, 100);
      if (name === '') return entries;
      const prefix = field(at + 345, 155);
      const size = parseInt(field(at + 124, 12), 8);
      const type = field(at + 156, 1);
      const start = at + 512;
      if (!(size >= 0) || start + size > archive.length) break;
      if (type !== '0' && type !== '' && type !== '5') {
        throw new Error('the data holds an entry of type ' + type);
      }
      entries.push({path: (prefix ? prefix + '/' : '') + name,
                    folder: type === '5',
                    bytes: archive.subarray(start, start + size)});
      at = start + Math.ceil(size / 512) * 512;
    }
    throw new Error('the data is incomplete');
  }

  // The show's data: its compressed bytes counted as they arrive, undone by
  // the browser, unpacked.
  async function FetchData() {
    ShowProgress(0, 0);
    const response = await fetch('demo.data');
    if (!response.ok) throw Refused(response);
    const total = Number(response.headers.get('Content-Length')) || 0;
    let received = 0;
    ShowProgress(received, total);
    const counted = new TransformStream({
      transform(chunk, controller) {
        received += chunk.length;
        ShowProgress(received, total);
        controller.enqueue(chunk);
      },
    });
    const archive = await new Response(response.body.pipeThrough(counted)
        .pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
    const entries = Unpack(new Uint8Array(archive));
    element('progress').hidden = true;
    report.dataArrived = performance.now();
    return entries;
  }

  // The data folder in the module's working directory, where the program
  // looks for it.
  const kDataFolder = 'data';

  function Install(module, entries) {
    for (const entry of entries) {
      const path = kDataFolder + '/' + entry.path;
      if (entry.folder) {
        module.FS.mkdirTree(path);
      } else {
        module.FS.writeFile(path, entry.bytes);
      }
    }
  }

  // Sound: the browser's media player streaming the music file from beside
  // the page. The page keeps the music's place as the show's player sets it
  // (`at` seconds when it was set, at `since` while it runs, null while
  // held), and the element follows it: it starts there once the browser
  // lets it sound (a page opened without a click may not), and is moved
  // back there when it has drifted more than kDrift seconds (a stream that
  // stalled).
  const kDrift = 0.25;
  const kFollowEvery = 500;  // milliseconds
  const music = {
    audio: null,
    started: false,
    loop: false,
    at: 0,
    since: null,
    refused: false,
    volume: 1,
    follower: null,

    Stream(name) {
      this.Stop();
      const audio = new Audio();
      audio.preload = 'auto';
      audio.volume = this.volume;
      audio.onerror = () => {
        const line = 'demo: no music from "' + name + '": ' +
            (audio.error && audio.error.message || 'it cannot be played');
        report.stderr.push(line);
        console.error(line);
      };
      // Waiting for bytes after it has played, not for a seek's.
      audio.onwaiting = () => {
        if (this.since !== null && !audio.seeking && audio.played.length) {
          ++report.musicStalls;
        }
      };
      audio.src = name;
      this.audio = audio;
      this.follower = setInterval(() => this.Follow(), kFollowEvery);
    },
    Length() {
      const length = this.audio ? this.audio.duration : NaN;
      return Number.isFinite(length) ? length : -1;
    },
    // Where the music is now by the show's player, in seconds.
    Place() {
      let place = this.at;
      if (this.since !== null) place += (performance.now() - this.since) / 1000;
      const length = this.Length();
      if (length > 0 && place >= length) {
        place = this.loop ? place % length : length;
      }
      return place;
    },
    Ended() {
      return !this.loop && this.Length() > 0 && this.Place() >= this.Length();
    },
    RunFrom(seconds) {
      this.started = true;
      this.at = seconds;
      this.since = performance.now();
      this.Follow();
    },
    Follow() {
      const audio = this.audio;
      if (!audio) return;
      const place = this.Place();
      if (!audio.seeking && Math.abs(audio.currentTime - place) > kDrift) {
        audio.currentTime = place;
      }
      const runs = this.since !== null && !this.Ended();
      if (!runs) {
        if (!audio.paused) audio.pause();
      } else if (audio.paused && !this.refused) {
        audio.play().catch((error) => {
          this.refused = error.name === 'NotAllowedError';
        });
      }
    },
    // A click or a key: the browser now lets the page sound.
    Allowed() {
      if (!this.refused) return;
      this.refused = false;
      this.Follow();
    },
    Play(loop) {
      if (!this.audio) return false;
      this.loop = loop;
      this.RunFrom(0);
      return true;
    },
    Pause() {
      if (!this.audio || this.since === null) return false;
      this.at = this.Place();
      this.since = null;
      this.Follow();
      return true;
    },
    Resume(restart) {
      if (!this.audio) return false;
      const fromTop = restart || !this.started || this.Ended();
      this.RunFrom(fromTop ? 0 : this.Place());
      return true;
    },
    Seek(seconds) {
      if (!this.audio || !this.started) return false;
      const length = this.Length();
      this.at = Math.max(0, length > 0 ? Math.min(seconds, length) : seconds);
      if (this.since !== null) this.since = performance.now();
      this.Follow();
      return true;
    },
    Position() {
      return this.audio ? this.Place() : -1;
    },
    State() {
      if (!this.audio) return {position: -1, playing: false, place: -1};
      return {position: this.audio.currentTime, playing: !this.audio.paused,
              place: this.Place()};
    },
    SetVolume(volume) {
      this.volume = volume;
      if (this.audio) this.audio.volume = volume;
    },
    Stop() {
      clearInterval(this.follower);
      this.follower = null;
      if (this.audio) {
        this.audio.onerror = this.audio.onwaiting = null;
        this.audio.pause();
        this.audio.removeAttribute('src');
        this.audio.load();
        this.audio = null;
      }
      this.started = false;
      this.since = null;
      this.at = 0;
    },
  };
  for (const gesture of ['pointerdown', 'keydown']) {
    window.addEventListener(gesture, () => music.Allowed(), true);
  }

  // The kinds of input records, as the module reads them
  // (src/platform/win/PageInput.h).
  const kKey = 1, kPointer = 2, kClose = 3, kSeek = 4, kVolume = 5;
  const input = [];
  // Ends the module's wait for input (waitForInput) while it waits.
  let inputAwaited = null;
  function Queue(record) {
    input.push(record);
    if (inputAwaited) inputAwaited();
  }

  // The control bar over the canvas (controls.js): its controls hand the
  // module the same input as the keys, and it shows the player's state.
  const Send = (record) => {
    if (report.state === 'playing') Queue(record);
  };
  const controls = ShowControls({
    stage,
    playing: () => report.state === 'playing',
    key: (name) => Send({kind: kKey, key: name, alt: false, repeat: false}),
    seek: (clock) => Send({kind: kSeek, value: clock}),
    volume: (percent) => Send({kind: kVolume, value: percent}),
  });

  // The canvas's backing store is its CSS size in device pixels, followed
  // as the window, full screen or the zoom change it: the show's frames are
  // drawn at the screen's own resolution where the module's GL backend
  // chooses so. A new size clears a WebGL canvas; a paused show waiting for
  // input is woken to present its held frame again.
  function SetBackingStore(width, height) {
    if (width <= 0 || height <= 0) return;  // hidden
    if (canvas.width === width && canvas.height === height) return;
    canvas.width = width;
    canvas.height = height;
    if (inputAwaited) inputAwaited();
  }
  // The size in device pixels the observer last reported, where it does:
  // the CSS size times the ratio may round to another pixel, and every
  // change makes the browser wait for the canvas's pending drawing.
  let exactSize = null;
  function FitBackingStore() {
    if (exactSize) return SetBackingStore(...exactSize);
    const box = canvas.getBoundingClientRect();
    SetBackingStore(Math.round(box.width * devicePixelRatio),
                    Math.round(box.height * devicePixelRatio));
  }
  const resized = new ResizeObserver(([entry]) => {
    const exact = entry.devicePixelContentBoxSize;
    if (exact) exactSize = [exact[0].inlineSize, exact[0].blockSize];
    FitBackingStore();
  });
  // Where the observer reports no device pixels, a zoom that keeps the CSS
  // size is seen as a change of the display's resolution.
  function FollowZoom() {
    matchMedia('(resolution: ' + devicePixelRatio + 'dppx)')
        .addEventListener('change', () => {
          FitBackingStore();
          FollowZoom();
        }, {once: true});
  }
  // Whether the observer reports the canvas's device pixels.
  function ObserveSize() {
    try {
      resized.observe(canvas, {box: 'device-pixel-content-box'});
      return true;
    } catch (error) {
      resized.observe(canvas);
      return false;
    }
  }
  if (!ObserveSize()) FollowZoom();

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

  // A hidden page draws nothing: the show waits until it is seen again.
  function Shown() {
    return new Promise((resolve) => {
      const seen = () => {
        if (document.hidden) return;
        document.removeEventListener('visibilitychange', seen);
        resolve();
      };
      document.addEventListener('visibilitychange', seen);
    });
  }

  // What the module's platform calls (see Page.h); `data` gives the show's
  // data once it has arrived, `install` writes it into the module.
  function PageCalls(data, install) {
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
        report.times.asked = performance.now();
        element('question').textContent = text;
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
        FitBackingStore();  // before the module makes its frame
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
        if (document.hidden) return Shown();
        if (vsync) {
          return new Promise((resolve) => requestAnimationFrame(() => resolve()));
        }
        return new Promise((resolve) => {
          turnWaiting = resolve;
          frameTurn.port2.postMessage(0);
        });
      },
      // Until input is queued or `most` milliseconds have passed.
      waitForInput(most) {
        if (input.length > 0) return null;
        return new Promise((resolve) => {
          const end = () => {
            clearTimeout(timer);
            inputAwaited = null;
            resolve();
          };
          const timer = setTimeout(end, most);
          inputAwaited = end;
        });
      },
      screenSize() {
        return [screen.width, screen.height];
      },
      async awaitData() {
        install(await data);
      },
      streamMusic: (name) => music.Stream(name),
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
    Queue({kind: kKey, key: event.key, alt: event.altKey,
           repeat: event.repeat});
    // While the show plays, keys are the show's (no scrolling, no search as
    // you type); the browser keeps its function keys (reload, full screen)
    // and its shortcuts with Ctrl.
    const functionKey = /^F[0-9]+$/.test(event.key);
    if (!functionKey && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
    }
  });
  // The canvas's graphics: while its context is lost (`lost`) the module
  // draws into nothing and waits for the browser to restore it; when that
  // takes longer than kRestoreWithin milliseconds the play is ended as a
  // closed window ends it (`gone`), and the next play takes a fresh canvas,
  // as a lost context stays lost on its own.
  const kRestoreWithin = 5000;
  const graphics = {lost: false, gone: false, timer: null};
  function GraphicsLost() {
    graphics.lost = true;
    if (report.state !== 'playing') return;
    graphics.timer = setTimeout(() => {
      graphics.gone = true;
      Queue({kind: kClose});
    }, kRestoreWithin);
  }
  function GraphicsRestored() {
    clearTimeout(graphics.timer);
    graphics.lost = false;
  }
  function WatchCanvas() {
    canvas.addEventListener('pointermove', () => {
      if (report.state === 'playing') Queue({kind: kPointer});
    });
    canvas.addEventListener('webglcontextlost', GraphicsLost);
    canvas.addEventListener('webglcontextrestored', GraphicsRestored);
  }
  function FreshCanvas() {
    const fresh = canvas.cloneNode(false);
    resized.unobserve(canvas);
    canvas.replaceWith(fresh);
    canvas = fresh;
    WatchCanvas();
    ObserveSize();
  }
  WatchCanvas();
  window.addEventListener('pagehide', () => {
    if (report.state === 'playing') Queue({kind: kClose});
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
    clearTimeout(graphics.timer);
    element('ending').textContent = graphics.gone ?
        'The graphics were lost and did not come back.' :
        'The show has ended.';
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

  async function Play(compiled, data) {
    report.state = 'loading';
    report.stdout = [];
    report.stderr = [];
    report.times = {};
    report.presents = 0;
    report.musicStalls = 0;
    input.length = 0;
    report.frames = {};
    report.exitCode = null;
    if (graphics.lost) FreshCanvas();
    graphics.lost = graphics.gone = false;
    element('ended').hidden = true;
    element('messages').hidden = true;
    element('messages').textContent = '';
    const args = CommandLine(location.search);
    const outAt = args.indexOf('--out');
    let module = null;
    module = await createShow({
      // Every play runs a new instance of the module compiled once.
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(compiled, imports)
            .then((instance) => receive(instance, compiled));
        return {};
      },
      page: PageCalls(data, (entries) => Install(module, entries)),
      print: (line) => report.stdout.push(line),
      printErr: (line) => {
        report.stderr.push(line);
        console.error(line);
      },
    });
    module.FS.mkdir(kDataFolder);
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

  // The module first, then the data behind the question it asks.
  async function Load() {
    const compiled = await Attempt(LoadModule, 'The show cannot be loaded');
    report.loaded = performance.now();
    const data = Attempt(FetchData, 'The show\'s data could not be loaded');
    element('again').onclick = () => Play(compiled, data);
    await Play(compiled, data);
  }

  Load().catch((error) => {
    Show('The show cannot be played: ' + error);
    console.error(error);
  });
})();
