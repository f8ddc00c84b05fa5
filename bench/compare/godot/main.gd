# Moving-sprites frame time: N copies of one 32 x 32 PNG, each bouncing inside
# 1280 x 720, drawn with one draw_texture call each from one canvas item (the
# GLES2 renderer batches them). Same start positions and motion as
# bench/compare/vantor_sprites.cpp. Settings from the environment:
# SPRITE_COUNT, SPRITE_FRAMES, SPRITE_WARMUP, SPRITE_IMAGE, and SPRITE_SHOT
# (optional: a PNG file the last frame is written to, after the timing).
# Prints "RESULT <count> <mean ms> <frames>" and quits.
extends Node2D

const W = 1280
const H = 720
const S = 32

var count = 1000
var frames = 200
var warmup = 20
var texture
var xs = []
var ys = []
var vxs = []
var vys = []
var frame = 0
var start = 0


func env_int(name, fallback):
	var text = OS.get_environment(name)
	if text == "" or not text.is_valid_integer():
		return fallback
	return int(text)


func _ready():
	count = env_int("SPRITE_COUNT", 1000)
	frames = env_int("SPRITE_FRAMES", 200)
	warmup = env_int("SPRITE_WARMUP", 20)
	var image = Image.new()
	if image.load(OS.get_environment("SPRITE_IMAGE")) != OK:
		printerr("cannot read SPRITE_IMAGE")
		get_tree().quit(1)
		return
	texture = ImageTexture.new()
	texture.create_from_image(image, 0)
	for i in range(count):
		xs.append(float((i * 37) % (W - S)))
		ys.append(float((i * 53) % (H - S)))
		vxs.append(float(1 + i % 5) * (1.0 if i % 2 == 0 else -1.0))
		vys.append(float(1 + i % 3) * (1.0 if i % 4 < 2 else -1.0))


func _process(_delta):
	if frame == warmup:
		start = OS.get_ticks_usec()
	elif frame == warmup + frames:
		var elapsed = OS.get_ticks_usec() - start
		print("RESULT %d %.3f %d" % [count, elapsed / 1000.0 / frames, frames])
		var shot = OS.get_environment("SPRITE_SHOT")
		if shot != "":
			var picture = get_viewport().get_texture().get_data()
			picture.flip_y()
			picture.save_png(shot)
		get_tree().quit()
		return
	frame += 1
	var max_x = W - S
	var max_y = H - S
	for i in range(count):
		var x = xs[i] + vxs[i]
		var y = ys[i] + vys[i]
		if x < 0:
			x = -x
			vxs[i] = -vxs[i]
		elif x > max_x:
			x = 2 * max_x - x
			vxs[i] = -vxs[i]
		if y < 0:
			y = -y
			vys[i] = -vys[i]
		elif y > max_y:
			y = 2 * max_y - y
			vys[i] = -vys[i]
		xs[i] = x
		ys[i] = y
	update()


func _draw():
	for i in range(count):
		draw_texture(texture, Vector2(xs[i], ys[i]))
