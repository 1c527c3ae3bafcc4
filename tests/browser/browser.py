"""Debian's chromium, headless, driven over its DevTools pipe (file descriptors
3 and 4, one JSON message per NUL): open a page at a window size, ask the DOM
questions, take screenshots and print to PDF. Standard library only.
"""
import base64
import json
import os
import subprocess
import tempfile
import time


class Browser:
    def __init__(self):
        self._profile = tempfile.TemporaryDirectory()
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--remote-debugging-pipe",
                 f"--user-data-dir={self._profile.name}"]
        # The browser's sandbox cannot run as root; only then is it turned off.
        if os.geteuid() == 0:
            flags.append("--no-sandbox")

        def pipes_as_3_and_4():
            # Moved out of the way first, in case a pipe's end is 3 or 4 already.
            read_end, write_end = os.dup(to_browser_r), os.dup(from_browser_w)
            os.dup2(read_end, 3)
            os.dup2(write_end, 4)

        # The descriptors that are kept are closed after pipes_as_3_and_4 runs,
        # all but these.
        self._process = subprocess.Popen(["chromium", *flags, "about:blank"], pass_fds=(3, 4),
                                         preexec_fn=pipes_as_3_and_4, stdin=subprocess.DEVNULL,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next_id = 0
        self._buffer = b""
        self._events = []
        target = self._call("Target.createTarget", url="about:blank")["targetId"]
        self._session = self._call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        self.call("Page.enable")

    def close(self):
        try:
            self._call("Browser.close")
        except (OSError, RuntimeError):
            pass
        try:
            self._process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)
        self._profile.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def _message(self, deadline):
        while b"\0" not in self._buffer:
            if time.monotonic() > deadline:
                raise RuntimeError("the browser did not answer in time")
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("the browser ended")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def _call(self, method, session=None, timeout=300, **params):
        self._next_id += 1
        request = {"id": self._next_id, "method": method, "params": params}
        if session:
            request["sessionId"] = session
        os.write(self._to_browser, json.dumps(request).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            message = self._message(deadline)
            if message.get("id") == self._next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            if "method" in message:
                self._events.append(message)

    def call(self, method, **params):
        return self._call(method, session=self._session, **params)

    def _wait_for(self, event, timeout=300):
        deadline = time.monotonic() + timeout
        while True:
            for i, message in enumerate(self._events):
                if message.get("method") == event:
                    del self._events[: i + 1]
                    return message
            self._events.append(self._message(deadline))

    def open(self, url, width, height):
        """Loads the page in a window of width x height CSS pixels (a phone's,
        honouring the viewport <meta>, below 600); gives the seconds from the
        start of the navigation to the end of the load event."""
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                  mobile=width < 600)
        self._events.clear()
        self.call("Page.navigate", url=url)
        self._wait_for("Page.loadEventFired")
        timing = self.evaluate("JSON.stringify(performance.getEntriesByType('navigation')[0])")
        entry = json.loads(timing)
        return entry["loadEventEnd"] / 1000.0

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def screenshot(self, path, width, height):
        """The top of the page, width x height CSS pixels, as a PNG."""
        data = self.call("Page.captureScreenshot", format="png", captureBeyondViewport=True,
                         clip={"x": 0, "y": 0, "width": width, "height": height, "scale": 1})["data"]
        with open(path, "wb") as file:
            file.write(base64.b64decode(data))

    def print_pdf(self, path):
        """The page printed as a reader prints it: the page's own paper size
        and margins, no backgrounds unless the page keeps them, no header or footer of the browser's."""
        data = self.call("Page.printToPDF", printBackground=False, preferCSSPageSize=True,
                         displayHeaderFooter=False)["data"]
        with open(path, "wb") as file:
            file.write(base64.b64decode(data))
