#!/usr/bin/env python3
"""Sandbox users for the server benchmark: player 900000 and N friends who all play."""
import json
import sys

n = int(sys.argv[1]) if len(sys.argv) > 1 else 100
users = [{"id": str(900000 + i), "name": f"Bench Người {i}", "first_name": "Bench", "last_name": f"Người {i}",
          "locale": "vi_VN", "plays": True} for i in range(n + 1)]
friendships = [["900000", str(900000 + i)] for i in range(1, n + 1)]
json.dump({"users": users, "friendships": friendships}, sys.stdout, ensure_ascii=False)
