-- script_host.lua: the script that examples/script_host.cpp loads.

-- Calls the host function `greet` (registered by the host before loading).
function welcome(name)
  return greet(name, 2)
end

function add(a, b)
  return a + b
end

function shout(text)
  return string.upper(text) .. "!"
end

function negate(flag)
  return not flag
end

-- Number, string and boolean arguments in one call; a string result.
function describe(n, s, b)
  return string.format("n=%g s=%q b=%s", n, s, tostring(b))
end

function nothing()
end

function fails()
  error("something went wrong in the script")
end

-- Passes a boolean where the host function expects a number.
function misuse()
  return greet("x", true)
end
