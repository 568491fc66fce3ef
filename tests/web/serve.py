#!/usr/bin/python3
# Serves the page for a look on 127.0.0.1, as the browser tests serve it: serve.py FOLDER PORT
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import PageServer  # noqa: E402

server = PageServer(sys.argv[1], int(sys.argv[2]))
print(f"the questionnaire is at {server.url} (Ctrl+C ends it)", flush=True)
try:
    while True:
        time.sleep(3600)
except KeyboardInterrupt:
    server.close()
