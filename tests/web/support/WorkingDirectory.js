// The test programs run in a folder of their own, as natively in the build
// folder, not at the root of the module's file system (where every absolute
// path would be one under the working directory).
Module['preRun'] = [].concat(Module['preRun'] || [], function() {
  FS.mkdirTree('/home/tests');
  FS.chdir('/home/tests');
});
