#!/usr/bin/python3
# Whole-process start-up cost of tazu: start and quit at the menu against
# /bin/true (interleaved runs, median ratio) and peak RSS, then the same for
# a run that prints one dish report to a PDF.
import os
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 200
QUIT = b"99\r"
DISH_TO_PDF = b"1\r\r\r\r\r\ry\r\x1b99\r"


def timed(argv, keys, cwd):
    t0 = time.perf_counter()
    subprocess.run(argv, input=keys, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   cwd=cwd, check=False)
    return time.perf_counter() - t0


def peak_rss_kib(argv, keys, cwd):
    r = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, input=keys,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, cwd=cwd, check=False)
    return int(r.stderr.decode().strip().splitlines()[-1])


def compare(name, argv, keys, runs, cwd, fresh=None, goals=True):
    tazu, true = [], []
    for i in range(runs):
        if fresh:
            fresh(i)
        tazu.append(timed(argv, keys, cwd))
        true.append(timed(["/bin/true"], b"", cwd))
    mt, mr = statistics.median(tazu), statistics.median(true)
    rss = peak_rss_kib(argv, keys, cwd)
    print(f"{name:28s} median {mt * 1e3:7.2f} ms   /bin/true {mr * 1e3:6.2f} ms   "
          f"ratio {mt / mr:5.2f}{' (goal <= 2)' if goals else ''}   "
          f"peak RSS {rss / 1024:5.2f} MiB{' (goal <= 4)' if goals else ''}")


def main():
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/tazu")
    with tempfile.TemporaryDirectory(prefix="tazu-startup-") as d:
        os.environ["LANG"] = "C.UTF-8"
        compare("start and quit", [binary], QUIT, RUNS, d)

        def no_pdf(_):
            for f in os.listdir(d):
                os.unlink(os.path.join(d, f))
        compare("one dish report to a PDF", [binary, "--printer", "d.pdf"], DISH_TO_PDF,
                RUNS // 4, d, no_pdf, goals=False)


if __name__ == "__main__":
    main()
